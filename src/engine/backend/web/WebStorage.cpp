#include "engine/backend/web/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>

// The JavaScript half: FS.syncfs in each direction, one at a time, and the page's hide and
// leave events. State lives on Module.noughtsStorage.
EM_JS(void, noughts_storage_mount, (const char* dir), {
    var path = UTF8ToString(dir);
    var s = {ready: false, busy: false, again: false, problem: ""};
    Module.noughtsStorage = s;
    s.save = function() {
        if (!s.ready) return;
        if (s.busy) { s.again = true; return; }
        s.busy = true;
        FS.syncfs(false, function(err) {
            s.busy = false;
            if (err) s.problem = "the browser storage refused the write: " + err;
            if (s.again) { s.again = false; s.save(); }
        });
    };
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        s.problem = "the browser storage cannot be mounted: " + e;
        s.ready = true;
        return;
    }
    FS.syncfs(true, function(err) {
        if (err) s.problem = "the browser storage cannot be read: " + err;
        s.ready = true;
    });
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") s.save();
    });
    window.addEventListener("pagehide", function() { s.save(); });
});

EM_JS(int, noughts_storage_ready, (), {
    return Module.noughtsStorage && Module.noughtsStorage.ready ? 1 : 0;
});

EM_JS(char*, noughts_storage_take_problem, (), {
    var s = Module.noughtsStorage;
    if (!s || !s.problem) return 0;
    var text = s.problem;
    s.problem = "";
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, noughts_storage_save, (), {
    if (Module.noughtsStorage) Module.noughtsStorage.save();
});

namespace noughts::engine {

void WebStorage::Mount(const std::filesystem::path& dir) {
    noughts_storage_mount(dir.c_str());
}

bool WebStorage::Ready() {
    return noughts_storage_ready() != 0;
}

std::optional<std::string> WebStorage::TakeProblem() {
    char* text = noughts_storage_take_problem();
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string problem(text);
    std::free(text);
    return problem;
}

void WebStorage::Save() {
    noughts_storage_save();
}

}  // namespace noughts::engine
