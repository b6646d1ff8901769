/*
 * Implements the mutter bus over sd-bus on the user's session bus. GetCurrentState replies are
 * parsed into a MutterState by nested readers that enter and exit each container in the order of
 * the reply's signature. ApplyMonitorsConfig requests are built in the matching order from a
 * MutterConfig. Both calls are synchronous with the same timeout, and a scope guard frees each
 * reply and error. connect hands out a driver only after its first state read succeeds.
 */
#include "sdbus_mutter.h"

#include <systemd/sd-bus.h>

#include <cstring>

namespace modset {

namespace {

constexpr char kService[] = "org.gnome.Mutter.DisplayConfig";
constexpr char kPath[] = "/org/gnome/Mutter/DisplayConfig";
constexpr char kInterface[] = "org.gnome.Mutter.DisplayConfig";
// sd_bus_call takes its timeout in microseconds, so this is ten seconds.
constexpr uint64_t kCallTimeoutUs = 10 * 1000 * 1000;

// Frees a message and an error when the call's scope ends.
struct Call {
  // Both members start empty, so the destructor runs the same way whether or not the call got as
  // far as filling them.
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  ~Call() {
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
  }
};

// Reads a dictionary a{sv}, handing each key to `take`, which reads the value it knows (and
// returns 1), or returns 0 to have it skipped; negative on a read error.
template <typename Take>
bool readProperties(sd_bus_message* m, Take take) {
  if (sd_bus_message_enter_container(m, 'a', "{sv}") < 0) return false;
  // The loop ends when entering returns 0 at the array's end. Each entry is exited before the next
  // one is entered.
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (sd_bus_message_read(m, "s", &key) < 0) return false;
    const int r = take(key);
    // A value the taker did not read is skipped here, so the read position is past the variant
    // before the entry is exited.
    if (r < 0 || (r == 0 && sd_bus_message_skip(m, "v") < 0)) return false;
    if (sd_bus_message_exit_container(m) < 0) return false;
  }
  return sd_bus_message_exit_container(m) >= 0;
}

// A variant holding a boolean or an unsigned integer, for readProperties: 1 when read, -1 not.
int readVariant(sd_bus_message* m, bool& value) {
  // A D-Bus boolean is read into an int, then narrowed.
  int v = 0;
  if (sd_bus_message_read(m, "v", "b", &v) < 0) return -1;
  value = v != 0;
  return 1;
}

int readVariant(sd_bus_message* m, uint32_t& value) {
  return sd_bus_message_read(m, "v", "u", &value) < 0 ? -1 : 1;
}

// A mode: (siiddada{sv}).
bool readMode(sd_bus_message* m, MutterMode& mode) {
  const char* id = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  double preferredScale = 0;
  // The preferred scale is read only to move past it and is not kept.
  if (sd_bus_message_read(m, "siidd", &id, &width, &height, &mode.refresh, &preferredScale) < 0) {
    return false;
  }
  // The string points into the reply, so it is copied here to outlive it.
  mode.id = id;
  mode.width = width;
  mode.height = height;
  const void* scales = nullptr;
  size_t size = 0;
  // The array comes as a pointer into the reply and a length in bytes. For example, 24 bytes gives
  // 3 scales, which are copied before the reply is freed.
  if (sd_bus_message_read_array(m, 'd', &scales, &size) < 0) return false;
  const auto* first = static_cast<const double*>(scales);
  mode.scales.assign(first, first + size / sizeof(double));
  return readProperties(m, [&](const char* key) {
    // Only "is-current" is read. When the key is absent, current stays false.
    return std::strcmp(key, "is-current") == 0 ? readVariant(m, mode.current) : 0;
  });
}

// The monitor's properties that a configuration takes back.
bool readMonitorProperties(sd_bus_message* m, MutterMonitorProperties& properties) {
  return readProperties(m, [&](const char* key) {
    if (std::strcmp(key, "is-underscanning") == 0) {
      // emplace gives the optional a value before reading, so a key the state reports becomes a
      // property the configuration sends back. A key it leaves out stays empty and is not
      // appended.
      return readVariant(m, properties.underscanning.emplace());
    }
    if (std::strcmp(key, "color-mode") == 0) return readVariant(m, properties.colorMode.emplace());
    return 0;
  });
}

// The layout mode, and whether it may change.
bool readStateProperties(sd_bus_message* m, MutterState& state) {
  return readProperties(m, [&](const char* key) {
    if (std::strcmp(key, "layout-mode") == 0) return readVariant(m, state.layoutMode.emplace());
    if (std::strcmp(key, "supports-changing-layout-mode") == 0) {
      return readVariant(m, state.layoutModeChangeable);
    }
    return 0;
  });
}

bool readMonitors(sd_bus_message* m, MutterState& state) {
  if (sd_bus_message_enter_container(m, 'a', "((ssss)a(siiddada{sv})a{sv})") < 0) return false;
  while (sd_bus_message_enter_container(m, 'r', "(ssss)a(siiddada{sv})a{sv}") > 0) {
    MutterMonitor monitor;
    const char* connector = nullptr;
    const char* vendor = nullptr;
    const char* product = nullptr;
    const char* serial = nullptr;
    // Of the monitor's spec, only the connector is kept.
    if (sd_bus_message_read(m, "(ssss)", &connector, &vendor, &product, &serial) < 0) return false;
    monitor.connector = connector;
    if (sd_bus_message_enter_container(m, 'a', "(siiddada{sv})") < 0) return false;
    while (sd_bus_message_enter_container(m, 'r', "siiddada{sv}") > 0) {
      MutterMode mode;
      if (!readMode(m, mode) || sd_bus_message_exit_container(m) < 0) return false;
      monitor.modes.push_back(std::move(mode));
    }
    // The three steps must run in this order: close the modes array, read the monitor's
    // properties, then close the monitor's struct.
    if (sd_bus_message_exit_container(m) < 0 || !readMonitorProperties(m, monitor.properties) ||
        sd_bus_message_exit_container(m) < 0) {
      return false;
    }
    state.monitors.push_back(std::move(monitor));
  }
  return sd_bus_message_exit_container(m) >= 0;
}

bool readLogicalMonitors(sd_bus_message* m, MutterState& state) {
  if (sd_bus_message_enter_container(m, 'a', "(iiduba(ssss)a{sv})") < 0) return false;
  while (sd_bus_message_enter_container(m, 'r', "iiduba(ssss)a{sv}") > 0) {
    MutterLogicalMonitor logical;
    int32_t x = 0;
    int32_t y = 0;
    int primary = 0;
    if (sd_bus_message_read(m, "iidub", &x, &y, &logical.scale, &logical.transform, &primary) < 0) {
      return false;
    }
    logical.x = x;
    logical.y = y;
    logical.primary = primary != 0;
    if (sd_bus_message_enter_container(m, 'a', "(ssss)") < 0) return false;
    for (;;) {
      const char* connector = nullptr;
      const char* vendor = nullptr;
      const char* product = nullptr;
      const char* serial = nullptr;
      // A read result of 0 marks the end of the connector array.
      const int r = sd_bus_message_read(m, "(ssss)", &connector, &vendor, &product, &serial);
      if (r < 0) return false;
      if (r == 0) break;
      logical.connectors.emplace_back(connector);
    }
    // The logical monitor's own properties are skipped whole, because they are not needed for a
    // configuration.
    if (sd_bus_message_exit_container(m) < 0 || sd_bus_message_skip(m, "a{sv}") < 0 ||
        sd_bus_message_exit_container(m) < 0) {
      return false;
    }
    state.logicalMonitors.push_back(std::move(logical));
  }
  return sd_bus_message_exit_container(m) >= 0;
}

// The monitor's properties as a{sv}: those the state reported.
bool appendMonitorProperties(sd_bus_message* m, const MutterMonitorProperties& properties) {
  // The dictionary holds only the properties the state reported, so it may be empty.
  if (sd_bus_message_open_container(m, 'a', "{sv}") < 0) return false;
  if (properties.underscanning &&
      sd_bus_message_append(m, "{sv}", "underscanning", "b",
                            static_cast<int>(*properties.underscanning)) < 0) {
    return false;
  }
  if (properties.colorMode &&
      sd_bus_message_append(m, "{sv}", "color-mode", "u", *properties.colorMode) < 0) {
    return false;
  }
  return sd_bus_message_close_container(m) >= 0;
}

}  // namespace

std::unique_ptr<SdBusMutter> SdBusMutter::connect() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return nullptr;
  // The driver owns the bus from here. Returning nullptr below destroys it, and its destructor
  // releases the bus.
  std::unique_ptr<SdBusMutter> mutter(new SdBusMutter(bus));
  MutterState state;
  // The first state read checks that the compositor answers before the driver is handed out.
  if (!mutter->getCurrentState(state)) return nullptr;
  return mutter;
}

SdBusMutter::~SdBusMutter() {
  sd_bus_flush_close_unref(bus_);
}

bool SdBusMutter::getCurrentState(MutterState& state) {
  Call call;
  sd_bus_message* request = nullptr;
  if (sd_bus_message_new_method_call(bus_, &request, kService, kPath, kInterface,
                                     "GetCurrentState") < 0) {
    return false;
  }
  const int r = sd_bus_call(bus_, request, kCallTimeoutUs, &call.error, &call.reply);
  sd_bus_message_unref(request);
  if (r < 0) return false;
  // The readers push_back, so the state is reset to keep an earlier read's monitors from piling
  // up.
  state = MutterState{};
  // The reply's order is serial, monitors, logical monitors, then properties. The chain stops at
  // the first failure, which can leave state partly filled while returning false.
  return sd_bus_message_read(call.reply, "u", &state.serial) >= 0 &&
         readMonitors(call.reply, state) && readLogicalMonitors(call.reply, state) &&
         readStateProperties(call.reply, state);
}

bool SdBusMutter::applyMonitorsConfig(uint32_t serial, uint32_t method,
                                      const MutterConfig& config) {
  sd_bus_message* request = nullptr;
  if (sd_bus_message_new_method_call(bus_, &request, kService, kPath, kInterface,
                                     "ApplyMonitorsConfig") < 0) {
    return false;
  }
  // Once a step fails, the && chain skips all later appends, but the loops still run to the end
  // and the request is still released.
  bool ok = sd_bus_message_append(request, "uu", serial, method) >= 0 &&
            sd_bus_message_open_container(request, 'a', "(iiduba(ssa{sv}))") >= 0;
  for (const auto& l : config.logicalMonitors) {
    ok = ok && sd_bus_message_open_container(request, 'r', "iiduba(ssa{sv})") >= 0 &&
         sd_bus_message_append(request, "iidub", static_cast<int32_t>(l.x),
                               static_cast<int32_t>(l.y), l.scale, l.transform,
                               static_cast<int>(l.primary)) >= 0 &&
         sd_bus_message_open_container(request, 'a', "(ssa{sv})") >= 0;
    for (const auto& monitor : l.monitors) {
      ok = ok && sd_bus_message_open_container(request, 'r', "ssa{sv}") >= 0 &&
           sd_bus_message_append(request, "ss", monitor.connector.c_str(),
                                 monitor.modeId.c_str()) >= 0 &&
           appendMonitorProperties(request, monitor.properties) &&
           sd_bus_message_close_container(request) >= 0;
    }
    // These two closes end the logical monitor's monitors array and then its struct.
    ok = ok && sd_bus_message_close_container(request) >= 0 &&
         sd_bus_message_close_container(request) >= 0;
  }
  ok = ok && sd_bus_message_close_container(request) >= 0;
  if (config.layoutMode) {
    // The dictionary is given with its entry count, then key, value signature and value. A count
    // of 0 sends an empty dictionary.
    ok = ok &&
         sd_bus_message_append(request, "a{sv}", 1, "layout-mode", "u", *config.layoutMode) >= 0;
  } else {
    ok = ok && sd_bus_message_append(request, "a{sv}", 0) >= 0;
  }
  Call call;
  // The reply is not read. False covers both a request that could not be built and a call that
  // failed, such as a refused configuration.
  ok = ok && sd_bus_call(bus_, request, kCallTimeoutUs, &call.error, &call.reply) >= 0;
  sd_bus_message_unref(request);
  return ok;
}

}  // namespace modset
