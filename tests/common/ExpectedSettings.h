#pragma once
// The settings file as both systems must write it, spelled out byte for byte rather than made
// by the program's own writer: a key in brackets, its value on the next line, CR LF endings.
#include <string>

namespace wipora::expected {

inline std::string FileOf(int action, int speed, int power, int rogo)
{
    return "[ACTION]\r\n" + std::to_string(action) + "\r\n[SPEED]\r\n" + std::to_string(speed) + "\r\n[POWER]\r\n" + std::to_string(power) +
           "\r\n[ROGO]\r\n" + std::to_string(rogo) + "\r\n";
}

} // namespace wipora::expected
