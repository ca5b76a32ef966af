#include "common/date_text.h"

#include <cstdio>
#include <ctime>

namespace tarvel {

std::string nowText(bool withSeconds) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[80];  // room for any value the fields could hold
    if (withSeconds)
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                      local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    else
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                      local.tm_year + 1900, local.tm_hour, local.tm_min);
    return buf;
}

}  // namespace tarvel
