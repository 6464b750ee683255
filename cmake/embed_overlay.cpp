// Turns an overlay text file (one overlay line per file line, any bytes but
// NUL and line breaks) into a C++ source that defines the overlay's line array.
//   rw_embed_overlay INPUT SYMBOL OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Every byte outside printable ASCII becomes an octal escape so that code page
// 932 text survives any compiler's source character set.
std::string Escape(const std::string& line) {
    std::string out;
    for (unsigned char c : line) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: rw_embed_overlay INPUT SYMBOL OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "rw_embed_overlay: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.find('\0') != std::string::npos) {
        std::cerr << "rw_embed_overlay: " << argv[1] << " contains a NUL byte\n";
        return 1;
    }
    const std::vector<std::string> lines = SplitLines(bytes);
    const std::string symbol = argv[2];

    std::ofstream out(argv[3], std::ios::binary);
    out << "// Generated from " << argv[1] << "; do not edit.\n"
        << "#include \"text/OverlaySource.h\"\n\n"
        << "namespace {\nconst char* const kLines[] = {\n";
    for (const std::string& line : lines)
        out << "    \"" << Escape(line) << "\",\n";
    out << "    nullptr};\n} // namespace\n\n"
        << "const OverlaySource " << symbol << "{kLines, " << lines.size() << "};\n";
    return out ? 0 : 1;
}
