// Build-time tool: rtfdoc SOURCE.txt OUTPUT.doc
// Writes the report template as RTF, which word processors open by content
// whatever the file's extension.
#include "rtfdoc.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: rtfdoc SOURCE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "rtfdoc: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ostringstream source;
    source << in.rdbuf();
    std::string rtf;
    try {
        rtf = rtfdoc::toRtf(source.str());
    } catch (const rtfdoc::BadText &error) {
        std::cerr << "rtfdoc: " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << rtf;
    if (!out.flush()) {
        std::cerr << "rtfdoc: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
