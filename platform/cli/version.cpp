/*
 * Hands the version macro to callers as a C string.
 */
#include "platform/cli/version.h"

namespace cli {

const char* programVersion() {
    return FIELDVIEW_VERSION;
}

}  // namespace cli
