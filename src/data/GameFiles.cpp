/*
 * Writes match records as SGF files into the games folder, lists them and reads them back. Export
 * fills a file under a temporary name and renames it once complete. List and ReadListed both ask
 * for the status of the entry itself, not of a link's target. ReadListed checks the name, then
 * hands over to Read, which takes any path and bounds how much it loads.
 */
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
            // The T becomes the dash between date and time; the colons and the Z are dropped.
            stem += '-';
        }
    }
    return stem;
}

}  // namespace

std::string GameFiles::FileName(const std::string& stamp) {
    return FileStem(stamp) + ".sgf";
}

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
    // Tries the plain stem, then "-2" up to "-999"; if all are taken, file stays empty and Export
    // gives up.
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
    // The added ending makes the extension .part, so List, which wants .sgf, passes over an
    // unfinished file.
    partial += ".part";
    {
        // The block destroys the stream before the rename, which some platforms refuse while the
        // file is open.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << WriteSgf(game);
        // Buffered bytes can fail as late as this, so the stream is tested only after the flush.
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
    struct Listed {
        fs::path path;
        fs::file_time_type written;
    };
    std::vector<Listed> listed;
    std::error_code ec;
    // With an error code nothing is thrown here: a missing folder sets ec, the loop does not start
    // and the list is empty.
    for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, since a failure on one entry must not end the walk.
        std::error_code entry;
        if (it->path().extension() == ".sgf" && fs::is_regular_file(it->symlink_status(entry))) {
            listed.push_back({it->path(), it->last_write_time(entry)});
        }
    }
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        if (a.written != b.written) {
            return a.written > b.written;
        }
        return a.path.filename().string() > b.path.filename().string();
    });
    std::vector<fs::path> files;
    files.reserve(listed.size());
    for (Listed& l : listed) {
        files.push_back(std::move(l.path));
    }
    return files;
}

std::variant<SgfGame, std::string> GameFiles::ReadListed(const std::string& name) {
    const fs::path given(name);
    // The filename test follows the platform's path rules; the two searches refuse both slashes
    // even where a backslash is an ordinary character.
    if (name.empty() || name == "." || name == ".." || given.filename() != given ||
        name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        return std::string("not the name of a file in the games folder");
    }
    const fs::path file = Folder() / given;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) {
        return ec ? Str("cannot open ", given.string(), ": ", ec.message())
                  : Str(given.string(), " is not a plain file of the games folder");
    }
    return Read(file);
}

std::variant<SgfGame, std::string> GameFiles::Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Str("cannot open ", path.string());
    }
    // A file of exactly kMaxSgfBytes leaves the extra byte unused, while a longer one fills it and
    // is refused without being loaded whole.
    std::string text(kMaxSgfBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file puts the stream in its fail state, so the length comes from gcount and not
    // from a test of the stream.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxSgfBytes) {
        return Str("the file is larger than the ", kMaxSgfBytes, " bytes a game record may have");
    }
    return ReadSgf(text);
}

}  // namespace noughts::data
