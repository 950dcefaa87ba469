#pragma once

#include <string_view>

namespace rigel::server {

// The page at "/", its script and its style, built into the server from
// server/page/ so nothing is fetched at run time.
extern const std::string_view kPageHtml;
extern const std::string_view kPageScript;
extern const std::string_view kPageStyle;

} // namespace rigel::server
