#include "engine/backend/web/WebFiles.h"

#include <emscripten.h>

#include <cstdlib>

// The download: the bytes copied into a Blob, a hidden link to it with the file's name, pressed,
// and the Blob let go once the browser has taken it.
EM_JS(void, noughts_files_download, (const char* name, const char* data, int size, const char* type), {
    var bytes = HEAPU8.slice(data, data + size);
    var blob = new Blob([bytes], {type: UTF8ToString(type)});
    var url = URL.createObjectURL(blob);
    var link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
});

// The picker: a hidden file input, pressed. Each pick has a number, so the answer of a picker
// the game has since forgotten is dropped. A file over the limit is not read at all.
EM_JS(void, noughts_files_pick, (const char* accept, double maxBytes), {
    var s = Module.noughtsPick = Module.noughtsPick || {serial: 0, result: null};
    var serial = ++s.serial;
    s.result = null;
    var wake = function() { if (Module.noughtsWake) Module.noughtsWake(); };
    var input = document.createElement("input");
    input.type = "file";
    input.accept = UTF8ToString(accept);
    input.style.display = "none";
    var answer = function(result) {
        if (serial !== s.serial) return;
        s.result = result;
        wake();
    };
    input.addEventListener("change", function() {
        var file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        if (file.size > maxBytes) {
            answer({name: file.name, size: file.size, data: null, problem: ""});
            return;
        }
        file.arrayBuffer().then(function(buffer) {
            answer({name: file.name, size: file.size, data: new Uint8Array(buffer), problem: ""});
        }, function(e) {
            answer({name: file.name, size: file.size, data: null,
                    problem: "the browser could not read it (" + e + ")"});
        });
    });
    input.addEventListener("cancel", function() { input.remove(); });
    document.body.appendChild(input);
    input.click();
});

EM_JS(void, noughts_files_forget, (), {
    var s = Module.noughtsPick;
    if (s) { s.serial++; s.result = null; }
});

// Hands out the pick: 1 and the four answers (name, problem and data in memory the caller
// frees; the data's length, -1 for none), or 0 while there is none.
EM_JS(int, noughts_files_take, (char** name, char** problem, char** data, int* dataSize, double* size), {
    var s = Module.noughtsPick;
    if (!s || !s.result) return 0;
    var r = s.result;
    s.result = null;
    var text = function(t) {
        var length = lengthBytesUTF8(t) + 1;
        var out = _malloc(length);
        stringToUTF8(t, out, length);
        return out;
    };
    HEAPU32[name >> 2] = text(r.name);
    HEAPU32[problem >> 2] = text(r.problem);
    HEAPF64[size >> 3] = r.size;
    if (r.data) {
        var out = _malloc(Math.max(1, r.data.length));
        HEAPU8.set(r.data, out);
        HEAPU32[data >> 2] = out;
        HEAP32[dataSize >> 2] = r.data.length;
    } else {
        HEAPU32[data >> 2] = 0;
        HEAP32[dataSize >> 2] = -1;
    }
    return 1;
});

namespace noughts::engine {

void WebFiles::Download(const std::string& name, const std::string& bytes,
                        const std::string& type) {
    noughts_files_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()),
                           type.c_str());
}

void WebFiles::Pick(const std::string& accept, size_t maxBytes) {
    noughts_files_pick(accept.c_str(), static_cast<double>(maxBytes));
}

std::optional<WebFiles::Picked> WebFiles::TakePicked() {
    char* name = nullptr;
    char* problem = nullptr;
    char* data = nullptr;
    int dataSize = -1;
    double size = 0;
    if (noughts_files_take(&name, &problem, &data, &dataSize, &size) == 0) {
        return std::nullopt;
    }
    Picked picked;
    picked.name = name;
    picked.problem = problem;
    picked.size = static_cast<size_t>(size);
    if (data != nullptr && dataSize >= 0) {
        picked.bytes = std::string(data, static_cast<size_t>(dataSize));
    }
    std::free(name);
    std::free(problem);
    std::free(data);
    return picked;
}

void WebFiles::Forget() {
    noughts_files_forget();
}

}  // namespace noughts::engine
