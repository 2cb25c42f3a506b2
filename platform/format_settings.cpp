#include "platform/format_settings.h"

namespace rtl {

FormatSettings &DefaultFormatSettings() {
    // One instance for the process; the program may change its fields at start-up.
    static FormatSettings settings;
    return settings;
}

}  // namespace rtl
