/*
 * Takes a build as outdated when a non-empty list lacks its exact text; version numbers are not
 * compared.
 */
#include "services/app/AppVersion.h"

#include <algorithm>

bool AppVersion::NewerListed(const std::vector<std::string>& listVersion, const std::string& version) {
    if (listVersion.empty()) return false;
    return std::find(listVersion.begin(), listVersion.end(), version) == listVersion.end();
}
