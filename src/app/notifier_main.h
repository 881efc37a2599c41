// The program run as a data folder's notifier (--notifier): the desktop's
// notifications of that folder that fall due after the game has quit
// (platform/desktop_notifications.h). The game starts it with the options it
// was started with; a click starts the game again with the same ones.
#pragma once

#include <string>
#include <vector>

#include "app/options.h"

namespace app {

int RunNotifier(const Options& options);
// The app's icon the desktop's notifications show.
std::string NotificationIcon(const std::string& assets);
// The arguments that start the notifier of a game run with these options on this folder and assets.
std::vector<std::string> NotifierCommand(const Options& options, const std::string& folder, const std::string& assets);

}  // namespace app
