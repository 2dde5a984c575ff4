// Readable names for the cases of a parameterised test table, so that a failing case names
// itself ("Faelle/ZahlWertTabelle.LiestDieZahlAmAnfang/03_12_5km") instead of a number.
#pragma once

#include <cctype>
#include <cstddef>
#include <sstream>
#include <string>

// The case's index (keeps equal texts apart) and its text with every character but ASCII
// letters and digits turned into "_".
inline std::string Fallname(std::size_t index, const std::string& text) {
    std::string name = (index < 10 ? "0" : "") + std::to_string(index) + "_";
    for (const unsigned char c : text)
        name += std::isalnum(c) ? char(c) : '_';
    return name;
}

// A number as a short text for names and messages ("3723.9", not "3723.900000").
inline std::string Zahltext(double wert) {
    std::ostringstream s;
    s << wert;
    return s.str();
}
