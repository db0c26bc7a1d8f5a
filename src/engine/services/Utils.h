#pragma once

#include <string>
#include <string_view>

namespace noughts::engine {

// The game's own helpers: a generator separate from the platform one (Random.cpp, beside the
// platform's), number parsing (Utils.cpp), digests and files.
struct Utils {
    // 0 to max - 1; 0 for max <= 0.
    static int GetRandomInt(int max);
    // A decimal integer with an optional sign and white space around it, of any number of digits;
    // anything else (letters, an empty text, a value outside the 32-bit range) gives `defVal`.
    static int ParserInt(std::string_view text, int defVal);

    // The MD5 digest (RFC 1321) of the bytes of `text` as 32 lowercase hexadecimal digits; the
    // picture cache names its files by it (Md5.cpp).
    static std::string Md5Sum(std::string_view text);

    // Writes `content` to `filePath`, replacing any file there, after creating its folder (all
    // before the last "/") when missing. The bytes go to a temporary file beside it, which is
    // flushed to disk and then renamed into place, so the name never holds a partial file.
    // Answers whether the file is in place; a failure is logged (UtilsPlatform.cpp).
    static bool CreateFile(const std::string& filePath, std::string_view content);
    // Creates `folder` and its missing parents; answers whether it exists afterwards.
    static bool CreateFolder(const std::string& folder);
    // Whether a regular file exists at `path`.
    static bool isFileExists(const std::string& path);
    // Whether an application with exactly this package id is installed on the device.
    static bool IsPackageInstalled(std::string_view packageName);
};

}  // namespace noughts::engine
