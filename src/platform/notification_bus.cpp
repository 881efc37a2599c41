#include "platform/notification_bus.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include <gio/gio.h>

namespace platform {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kCallTimeoutMs = 2000;  // a server that hangs holds the game up for no longer than this

std::string TakeError(GError* error) {
  std::string text = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

}  // namespace

struct NotificationBus::Impl {
  GMainContext* context = nullptr;
  GDBusConnection* connection = nullptr;
  guint actionSignal = 0, closedSignal = 0, nameOwner = 0;
  NotificationBus* owner = nullptr;

  ~Impl() {
    if (nameOwner) g_bus_unown_name(nameOwner);
    if (connection) {
      if (actionSignal) g_dbus_connection_signal_unsubscribe(connection, actionSignal);
      if (closedSignal) g_dbus_connection_signal_unsubscribe(connection, closedSignal);
      // Closed here, not later on GLib's own thread: once the program returns from main that thread would
      // still be tearing the connection down while the process ends under it.
      g_dbus_connection_flush_sync(connection, nullptr, nullptr);
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    if (context) {
      while (g_main_context_iteration(context, FALSE)) {
      }
      g_main_context_unref(context);
    }
  }

  static void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name,
                       GVariant* parameters, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    guint32 id = 0;
    if (g_str_equal(name, "ActionInvoked") && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) {
      const gchar* action = nullptr;
      g_variant_get(parameters, "(u&s)", &id, &action);
      if (g_str_equal(action, "default") && self->owner->onDefaultAction) self->owner->onDefaultAction(id);
    } else if (g_str_equal(name, "NotificationClosed") && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) {
      guint32 reason = 0;
      g_variant_get(parameters, "(uu)", &id, &reason);
      if (self->owner->onClosed) self->owner->onClosed(id);
    }
  }
  static void OnAcquired(GDBusConnection*, const gchar*, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    if (self->owner->onNameAcquired) self->owner->onNameAcquired();
  }
  static void OnLost(GDBusConnection*, const gchar*, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    if (self->owner->onNameLost) self->owner->onNameLost();
  }
};

NotificationBus::NotificationBus(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->owner = this; }
NotificationBus::~NotificationBus() {
  // What is still on its way is dropped, not handed to owners that may be gone by now.
  onDefaultAction = nullptr;
  onClosed = nullptr;
  onNameAcquired = nullptr;
  onNameLost = nullptr;
  impl_.reset();
}

std::unique_ptr<NotificationBus> NotificationBus::Connect(std::string* why) {
  // Only a bus that is there: GLib would otherwise try to start one of its own for this display.
  std::string address;
  if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS"); env && *env) {
    address = env;
  } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::string socket = std::string(runtime) + "/bus";
    struct stat st{};
    if (stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) {
      gchar* escaped = g_dbus_address_escape_value(socket.c_str());
      address = std::string("unix:path=") + escaped;
      g_free(escaped);
    }
  }
  if (address.empty()) {
    *why = "DBUS_SESSION_BUS_ADDRESS is not set and there is no $XDG_RUNTIME_DIR/bus";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->context = g_main_context_new();
  // The connection's replies and signals come to our own context, which Dispatch runs.
  g_main_context_push_thread_default(impl->context);
  GError* error = nullptr;
  impl->connection = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (impl->connection) {
    g_dbus_connection_set_exit_on_close(impl->connection, FALSE);  // a bus that goes away never ends the game
    // Only the notification server's signals: the bus delivers those of its name's owner alone.
    impl->actionSignal = g_dbus_connection_signal_subscribe(impl->connection, kService, kService, "ActionInvoked",
                                                            kPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                            &Impl::OnSignal, impl.get(), nullptr);
    impl->closedSignal = g_dbus_connection_signal_subscribe(impl->connection, kService, kService,
                                                            "NotificationClosed", kPath, nullptr,
                                                            G_DBUS_SIGNAL_FLAGS_NONE, &Impl::OnSignal, impl.get(),
                                                            nullptr);
  }
  g_main_context_pop_thread_default(impl->context);
  if (!impl->connection) {
    *why = "the session bus at " + address + " cannot be reached: " + TakeError(error);
    return nullptr;
  }
  return std::unique_ptr<NotificationBus>(new NotificationBus(std::move(impl)));
}

uint32_t NotificationBus::Notify(const std::string& title, const std::string& text, const std::string& iconPath,
                                 std::string* error) {
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  g_variant_builder_add(&actions, "s", "default");
  g_variant_builder_add(&actions, "s", "Open");
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(kDesktopEntry));
  // Texts that are not UTF-8 would be refused by the bus: their bad bytes become replacement characters.
  gchar* safeTitle = g_utf8_make_valid(title.c_str(), static_cast<gssize>(title.size()));
  gchar* safeText = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  GVariant* parameters = g_variant_new("(susssasa{sv}i)", kAppName, 0u, iconPath.c_str(), safeTitle, safeText,
                                       &actions, &hints, -1);
  g_free(safeTitle);
  g_free(safeText);
  g_main_context_push_thread_default(impl_->context);
  GError* failure = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(impl_->connection, kService, kPath, kService, "Notify", parameters,
                                                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr,
                                                &failure);
  g_main_context_pop_thread_default(impl_->context);
  if (!reply) {
    *error = TakeError(failure);
    return 0;
  }
  guint32 id = 0;
  g_variant_get(reply, "(u)", &id);
  g_variant_unref(reply);
  if (id == 0) *error = "the server gave it no number";
  return id;
}

void NotificationBus::Close(uint32_t serverId) {
  // Nothing waits for the answer: a notification the server no longer has is no error.
  g_main_context_push_thread_default(impl_->context);
  g_dbus_connection_call(impl_->connection, kService, kPath, kService, "CloseNotification",
                         g_variant_new("(u)", serverId), nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr,
                         nullptr, nullptr);
  g_main_context_pop_thread_default(impl_->context);
}

void NotificationBus::OwnFolderName(const std::string& folder, bool asNotifier) {
  if (impl_->nameOwner) return;
  const auto flags = asNotifier ? static_cast<GBusNameOwnerFlags>(G_BUS_NAME_OWNER_FLAGS_ALLOW_REPLACEMENT |
                                                                   G_BUS_NAME_OWNER_FLAGS_REPLACE)
                                : G_BUS_NAME_OWNER_FLAGS_REPLACE;
  g_main_context_push_thread_default(impl_->context);
  impl_->nameOwner = g_bus_own_name_on_connection(impl_->connection, FolderName(folder).c_str(), flags,
                                                  &Impl::OnAcquired, &Impl::OnLost, impl_.get(), nullptr);
  g_main_context_pop_thread_default(impl_->context);
}

void NotificationBus::Dispatch(int timeoutMs) {
  if (timeoutMs <= 0) {
    while (g_main_context_iteration(impl_->context, FALSE)) {
    }
    return;
  }
  GSource* timeout = g_timeout_source_new(static_cast<guint>(timeoutMs));
  g_source_set_callback(timeout, [](gpointer) { return G_SOURCE_REMOVE; }, nullptr, nullptr);
  g_source_attach(timeout, impl_->context);
  g_main_context_iteration(impl_->context, TRUE);  // the first event, or the timeout
  while (g_main_context_iteration(impl_->context, FALSE)) {
  }
  g_source_destroy(timeout);
  g_source_unref(timeout);
}

std::string NotificationBus::FolderName(const std::string& folder) {
  // One name element a folder: a hash of its path (a name allows only letters, digits and '_').
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : folder) hash = (hash ^ c) * 1099511628211ull;
  char element[24];
  std::snprintf(element, sizeof element, "d%016llx", static_cast<unsigned long long>(hash));
  return std::string(kDesktopEntry) + ".Notifier." + element;
}

}  // namespace platform
