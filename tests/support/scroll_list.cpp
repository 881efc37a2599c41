/*
 * Builds a scene tree of root, view, content and rows for tests of drags. The view carries both
 * the mask and the ScrollRect, which is given its content by pointer; the caller gets a reference
 * to that ScrollRect.
 */
#include "support/scroll_list.h"

#include <string>

#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_mask.h"

namespace cqtest {

engine::ScrollRect& BuildScrollList(engine::Scene& s, float contentHeight) {
  s.screenSize = {400, 800};
  engine::Object& root = s.CreateObject("Root");
  root.rect.anchoredPosition = {200, 400};
  root.rect.sizeDelta = {400, 800};
  engine::Object& view = root.AddChild("View");
  view.rect.sizeDelta = {200, 400};
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  engine::Object& content = view.AddChild("Content");
  content.rect.anchorMin = {0, 1};
  content.rect.anchorMax = {1, 1};
  content.rect.pivot = {0.5f, 1};
  content.rect.sizeDelta = {0, contentHeight};
  scroll.content = &content;
  // The division is cut to whole rows: 1050 units give 10 rows and leave 50 units empty below
  // them.
  for (int i = 0; i < static_cast<int>(contentHeight / 100); ++i) {
    engine::Object& row = content.AddChild("Row" + std::to_string(i));
    row.rect.anchorMin = row.rect.anchorMax = {0.5f, 1};
    // Offsets run down from the content's top edge: -50, -150, -250, so rows 90 high stand 10
    // apart.
    row.rect.anchoredPosition = {0, -50.0f - 100.0f * i};
    row.rect.sizeDelta = {200, 90};
    row.AddComponent<engine::Image>();
    row.AddComponent<engine::Button>();
  }
  return scroll;
}

}  // namespace cqtest
