// The content types the request helpers send.
#pragma once

namespace reqtype {

inline constexpr char kXml[] = "application/xml; charset=UTF-8";
inline constexpr char kForm[] = "application/x-www-form-urlencoded; charset=utf-8";

}  // namespace reqtype
