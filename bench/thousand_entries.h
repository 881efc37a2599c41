// The answer to a pull that the notification benchmarks read: 1,000 entries
// in both languages, of every unit, two in three deletable.
#pragma once

#include <string>

inline std::string ThousandEntries() {
  static const char* kUnits[] = {"\"MINUTES\"", "\"HOURS\"", "\"DAYS\"", "5", "\"MONTHS\"", "\"SECONDS\""};
  std::string body = R"({"result": [)";
  for (int i = 0; i < 1000; ++i) {
    if (i) body += ",\n";
    body += R"({"id": )" + std::to_string(100000 + i) + R"(, "title_en": "Today's dish number )" + std::to_string(i) +
            R"(", "desc_en": "Come back and guess which cuisine this plate belongs to!", "title_tr": "Günün yemeği )" +
            std::to_string(i) + R"(", "desc_tr": "Geri gel ve bu tabağın hangi mutfaktan olduğunu tahmin et!", )" +
            R"("time_format": )" + kUnits[i % 6] + R"(, "s_icon": "icon_small", "l_icon": "icon_large", "time": )" +
            std::to_string(1 + i % 48) + R"(, "isDeletable": )" + (i % 3 ? "true" : "false") + "}";
  }
  return body + "]}";
}
