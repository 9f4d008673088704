// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The LED class through logind: a user's seat session may set the
// brightness of its seat's LEDs (Session.SetBrightness) without root and
// without a udev rule. Each call waits for logind's answer, so the LED has
// changed when a write returns and a refusal is known at once.
#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariant>
#include <QVariantMap>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "indicator/led_backends.h"
#include "indicator/led_class.h"

namespace tovrate::indicator {

namespace {

// Drives the Scroll Lock LEDs by asking logind over D-Bus to set their brightness, while reading
// the current brightness straight from the LED class folder. MakeLogindLed lists the LEDs, opens a
// bus connection and lets FindSession pick a session; if any of these yields nothing, it gives
// null. The resulting backend owns the connection and sends each brightness change through
// SystemBus::Call on that session. Its first write records the brightness that Restore later puts
// back, and a failed write turns the backend off for good.
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// A stalled logind must not hold the window for long.
constexpr int kCallTimeoutMs = 1000;

// A connection of the backend's own, closed with it.
class SystemBus {
 public:
  // Qt keeps connections by name and hands back the existing one when a name is reused, so the
  // counter gives each instance its own name and the destructor closes no one else's connection.
  // name_ must stay declared before connection_, whose initialiser uses it.
  explicit SystemBus(const std::string& address)
      : name_(QStringLiteral("tovrate-logind-%1").arg(++count_)),
        connection_(address.empty()
                        ? QDBusConnection::connectToBus(QDBusConnection::SystemBus, name_)
                        : QDBusConnection::connectToBus(QString::fromStdString(address), name_)) {}
  ~SystemBus() { QDBusConnection::disconnectFromBus(name_); }
  SystemBus(const SystemBus&) = delete;
  SystemBus& operator=(const SystemBus&) = delete;

  bool Connected() const { return connection_.isConnected(); }

  // The reply's arguments; nothing when logind refused or did not answer.
  std::optional<QList<QVariant>> Call(const QString& path, const QString& interface,
                                      const QString& method, const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
    call.setArguments(arguments);
    const QDBusMessage reply = connection_.call(call, QDBus::Block, kCallTimeoutMs);
    // An error reply and a timeout both end here. A successful call without return values, such as
    // SetBrightness, still gives an engaged but empty list, so callers that need a value also test
    // isEmpty.
    if (reply.type() != QDBusMessage::ReplyMessage) {
      return std::nullopt;
    }
    return reply.arguments();
  }

 private:
  inline static std::atomic<int> count_ = 0;
  QString name_;
  QDBusConnection connection_;
};

// The D-Bus structure `value` holds, when its signature is `signature`.
std::optional<QDBusArgument> Structure(const QVariant& value, const char* signature) {
  // QtDBus leaves a structure nested in a variant as an undecoded QDBusArgument. The signature is
  // compared before anything is extracted, so the caller's reads match the fields; a missing
  // property is an invalid QVariant and gives nothing.
  if (value.metaType() != QMetaType::fromType<QDBusArgument>()) {
    return std::nullopt;
  }
  auto structure = value.value<QDBusArgument>();
  if (structure.currentSignature() != QLatin1String(signature)) {
    return std::nullopt;
  }
  return structure;
}

// Active, on a seat, and this process's user's.
bool MayDriveLeds(SystemBus& bus, const QString& session) {
  // One GetAll brings all three properties in a single reply, instead of a blocking call for each.
  const auto reply = bus.Call(session, kProperties, QStringLiteral("GetAll"), {kSession});
  if (!reply || reply->isEmpty()) {
    return false;
  }
  const QVariantMap properties = qdbus_cast<QVariantMap>(reply->at(0));
  if (!properties.value(QStringLiteral("Active")).toBool()) {
    return false;
  }
  const auto seat = Structure(properties.value(QStringLiteral("Seat")), "(so)");
  const auto user = Structure(properties.value(QStringLiteral("User")), "(uo)");
  if (!seat || !user) {
    return false;
  }
  QString seat_id;
  QDBusObjectPath seat_path;
  seat->beginStructure();
  *seat >> seat_id >> seat_path;
  seat->endStructure();
  quint32 uid = 0;
  QDBusObjectPath user_path;
  user->beginStructure();
  *user >> uid >> user_path;
  user->endStructure();
  // A session without a seat, such as a remote login, has an empty seat id and is turned down.
  return !seat_id.isEmpty() && uid == geteuid();
}

// The object path a Manager call gives, or nothing.
std::optional<QString> SessionFrom(SystemBus& bus, const QString& method,
                                   const QVariant& argument) {
  const auto reply = bus.Call(kManagerPath, kManager, method, {argument});
  if (!reply || reply->isEmpty()) {
    return std::nullopt;
  }
  return qdbus_cast<QDBusObjectPath>(reply->at(0)).path();
}

// Each candidate must pass MayDriveLeds before it is taken, so a session id that names a seatless
// session falls through to the process's own session and then to "auto". That is at most six
// blocking calls, each bounded by kCallTimeoutMs.
std::optional<QString> FindSession(SystemBus& bus, const LogindPlaces& logind) {
  const auto qualified = [&bus](std::optional<QString> session) -> std::optional<QString> {
    if (session && MayDriveLeds(bus, *session)) {
      return session;
    }
    return std::nullopt;
  };
  if (!logind.session_id.empty()) {
    if (auto named = qualified(SessionFrom(bus, QStringLiteral("GetSession"),
                                           QString::fromStdString(logind.session_id)))) {
      return named;
    }
  }
  if (auto own = qualified(SessionFrom(bus, QStringLiteral("GetSessionByPID"),
                                       QVariant::fromValue(static_cast<quint32>(getpid()))))) {
    return own;
  }
  return qualified(SessionFrom(bus, QStringLiteral("GetSession"), QStringLiteral("auto")));
}

// from_chars leaves the value untouched on failure, so empty, non-numeric or too large text gives
// 0, while "255" gives 255.
quint32 Brightness(const std::string& text) {
  quint32 value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

struct DrivenLed {
  ScrollLockLed led;
  // What the first write found, for Restore.
  quint32 saved = 0;
};

class LogindLed final : public LedBackend {
 public:
  LogindLed(std::unique_ptr<SystemBus> bus, QString session, std::vector<DrivenLed> leds,
            PostToEventLoop post)
      : bus_(std::move(bus)),
        session_(std::move(session)),
        leds_(std::move(leds)),
        view_(std::move(post)) {}
  // The members outlive the destructor's body, so the bus is still open for this last Restore.
  ~LogindLed() override { Restore(); }
  LogindLed(const LogindLed&) = delete;
  LogindLed& operator=(const LogindLed&) = delete;

  void WriteScrollLock(bool on) override {
    if (refused_) {
      return;
    }
    // Must come before any SetBrightness, or Restore would put back a value this backend wrote.
    Save();
    if (on == view_.Look([this] { return AnyLit(); })) {
      return;
    }
    for (const DrivenLed& driven : leds_) {
      if (!SetBrightness(driven.led, on ? Brightness(driven.led.lit_brightness) : 0)) {
        // LEDs later in the list are not tried, and since refused_ is never cleared, later writes
        // and Restore return at once and WhyDark reports the refusal.
        refused_ = true;
        return;
      }
    }
  }

  void Restore() override {
    if (!saved_ || refused_) {
      return;
    }
    // Cleared first, so the destructor does not restore a second time; a later write saves the
    // brightness afresh.
    saved_ = false;
    for (const DrivenLed& driven : leds_) {
      if (!SetBrightness(driven.led, driven.saved)) {
        return;
      }
    }
  }

  // logind cannot give a trigger back: the LED stays as it is.
  void Abandon() override { saved_ = false; }

  std::optional<DarkLedReason> WhyDark() override {
    if (refused_) {
      return DarkLedReason::kLogindRefused;
    }
    return std::nullopt;
  }

 private:
  void Save() {
    if (saved_) {
      return;
    }
    saved_ = true;
    for (DrivenLed& driven : leds_) {
      driven.saved = Brightness(ReadLedAttribute(driven.led.folder / "brightness"));
    }
  }

  bool SetBrightness(const ScrollLockLed& led, quint32 brightness) {
    return bus_
        ->Call(session_, kSession, QStringLiteral("SetBrightness"),
               {QStringLiteral("leds"), QString::fromStdString(led.name),
                QVariant::fromValue(brightness)})
        .has_value();
  }

  bool AnyLit() const {
    return std::any_of(leds_.begin(), leds_.end(),
                       [](const DrivenLed& driven) { return IsLit(driven.led); });
  }

  std::unique_ptr<SystemBus> bus_;
  QString session_;
  std::vector<DrivenLed> leds_;
  IterationView view_;
  bool saved_ = false;
  bool refused_ = false;
};

}  // namespace

std::unique_ptr<LedBackend> MakeLogindLed(const std::string& root, const LogindPlaces& logind,
                                          PostToEventLoop post) {
  std::vector<DrivenLed> leds;
  for (ScrollLockLed& led : ListScrollLockLeds(root)) {
    leds.push_back({std::move(led), 0});
  }
  // Tested before the bus is opened, so a machine without such a LED makes no D-Bus connection
  // here.
  if (leds.empty()) {
    return nullptr;
  }
  auto bus = std::make_unique<SystemBus>(logind.bus_address);
  if (!bus->Connected()) {
    return nullptr;
  }
  std::optional<QString> session = FindSession(*bus, logind);
  if (!session) {
    return nullptr;
  }
  return std::make_unique<LogindLed>(std::move(bus), std::move(*session), std::move(leds),
                                     std::move(post));
}

}  // namespace tovrate::indicator
