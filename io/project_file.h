#pragma once

#include <string>

#include "sheet/project.h"

namespace rigel::io {

// A project file read whole (at most 1 MB) and judged, or the Russian
// message naming the file and what is wrong with it.
sheet::ProjectReading ReadProjectFile(const std::string& path);

// Written through an atomic file, so a failed save leaves the old file as
// it was: the empty string, or the message.
std::string SaveProjectFile(const std::string& path, const sheet::Project& project);

} // namespace rigel::io
