#include "data/GameFiles.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/services/Files.h"
#include "engine/services/Log.h"

namespace noughts::inline data {

namespace fs = std::filesystem;
using engine::Str;

namespace {

// "2026-12-26T01:52:00Z" -> "2026-12-26-015200": only digits and dashes reach the file name,
// whatever the stamp holds.
std::string FileStem(const std::string& stamp) {
    std::string stem = "noughts-";
    for (char c : stamp) {
        if (c >= '0' && c <= '9') {
            stem += c;
        } else if (c == '-' || c == 'T') {
            stem += '-';
        }
    }
    return stem;
}

}  // namespace

fs::path GameFiles::Folder() {
    return engine::Files::DataDir() / kFolder;
}

std::variant<fs::path, std::string> GameFiles::Export(const SgfGame& game,
                                                      const std::string& stamp) {
    const fs::path folder = Folder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return Str("cannot make the folder ", folder.string(), ": ", ec.message());
    }
    const std::string stem = FileStem(stamp);
    fs::path file;
    for (int n = 1; n < 1000; ++n) {
        fs::path candidate = folder / (n == 1 ? stem + ".sgf" : Str(stem, "-", n, ".sgf"));
        if (!fs::exists(candidate, ec)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        return Str("no free file name for ", stem, ".sgf in ", folder.string());
    }
    fs::path partial = file;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << WriteSgf(game);
        out.flush();
        if (!out) {
            out.close();
            fs::remove(partial, ec);
            return Str("cannot write ", partial.string());
        }
    }
    fs::rename(partial, file, ec);
    if (ec) {
        fs::remove(partial, ec);
        return Str("cannot name the record ", file.string(), ": ", ec.message());
    }
    return file;
}

std::vector<fs::path> GameFiles::List() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".sgf" && it->is_regular_file(ec)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() > b.filename().string();
    });
    return files;
}

std::variant<SgfGame, std::string> GameFiles::Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Str("cannot open ", path.string());
    }
    std::string text(kMaxSgfBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxSgfBytes) {
        return Str("the file is larger than the ", kMaxSgfBytes, " bytes a game record may have");
    }
    return ReadSgf(text);
}

}  // namespace noughts::data
