#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "drawings/reinforcement.h"

namespace rigel::cli {

// --cage welded|tied: how the drawings put the transverse bars together.
void AddCageOption(CLI::App& app, std::string& cage);

// The option's value, or a usage error naming it.
drawings::CageKind CageOf(const std::string& cage);

} // namespace rigel::cli
