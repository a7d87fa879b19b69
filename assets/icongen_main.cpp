// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// icongen SOURCE FILE [PNG]: draws the picture described in SOURCE into FILE, a
// .ico or .cur file, and its first image into PNG.
#include "icongen.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

void write(const char *path, const icongen::Bytes &bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush())
        throw std::runtime_error(std::string("cannot write ") + path);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: icongen SOURCE FILE.ico|FILE.cur [FIRST-IMAGE.png]\n";
        return 2;
    }
    try {
        std::ifstream source(argv[1]);
        if (!source)
            throw std::runtime_error("cannot read the picture");
        const std::string text{std::istreambuf_iterator<char>(source), {}};
        const icongen::Picture picture = icongen::parse(text);
        write(argv[2], icongen::iconFile(picture));
        if (argc == 4)
            write(argv[3], icongen::png(picture.images.front()));
    } catch (const std::exception &error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
