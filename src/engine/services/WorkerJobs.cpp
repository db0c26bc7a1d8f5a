#include "engine/services/WorkerJobs.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

// A worker made from a short script of its own (a Blob), which loads this build's files by
// their full addresses (the page's names for them, content-hashed on the site) without running
// main, and then runs each job it is sent, in turn, through noughts_worker_job. Its answers wake
// the page's loop; a job that throws, or a copy that cannot load its files (which fails inside a
// promise, where no error event reaches the page), is answered "!" and why: an answer no job
// reads. A worker that cannot be made answers 0; one whose script fails is marked failed.
EM_JS(int, noughts_worker_start, (), {
    if (typeof Worker !== "function" || typeof Blob !== "function" || typeof document === "undefined") {
        return 0;
    }
    var all = Module.noughtsWorkers = Module.noughtsWorkers || {next: 1, byId: {}};
    var address = function(file) {
        return new URL(Module.locateFile ? Module.locateFile(file, "") : file, document.baseURI).href;
    };
    var files = {"noughts.wasm": address("noughts.wasm"), "noughts.data": address("noughts.data")};
    // Its own names stay inside a function: the build's script declares globals of its own
    // (run, ready...) once it is loaded.
    var code = [
        "(function() {",
        "  var files = " + JSON.stringify(files) + ";",
        "  var waiting = [];",
        "  var loaded = false;",
        "  var answer = function(job) {",
        "    try {",
        "      var out = Module.ccall('noughts_worker_job', 'number', ['string', 'string'], [job.kind, job.input]);",
        "      var text = Module.UTF8ToString(out);",
        "      Module._free(out);",
        "      postMessage(text);",
        "    } catch (e) {",
        "      postMessage('!the job failed: ' + e);",
        "    }",
        "  };",
        "  self.Module = {",
        "    noInitialRun: true,",
        "    locateFile: function(file) { return files[file] || file; },",
        "    print: function() {},",
        "    printErr: function(text) { if (/^(error|warning)/i.test(text)) console.warn('worker: ' + text); },",
        "    onRuntimeInitialized: function() { loaded = true; waiting.forEach(answer); waiting = []; },",
        "    onAbort: function(what) { postMessage('!the worker stopped: ' + what); }",
        "  };",
        "  self.addEventListener('unhandledrejection', function(e) { postMessage('!the worker stopped: ' + e.reason); });",
        "  self.onmessage = function(e) { if (loaded) answer(e.data); else waiting.push(e.data); };",
        "})();",
        "importScripts(" + JSON.stringify(address("noughts.js")) + ");"
    ].join("\n");
    var worker;
    // The script's address lasts as long as the worker: the browser may load it after this.
    var url;
    try {
        url = URL.createObjectURL(new Blob([code], {type: "text/javascript"}));
        worker = new Worker(url);
    } catch (e) {
        if (url) URL.revokeObjectURL(url);
        return 0;
    }
    var id = all.next++;
    var state = {worker: worker, url: url, answers: [], failed: false};
    var wake = function() { if (Module.noughtsWake) Module.noughtsWake(); };
    worker.onmessage = function(e) { state.answers.push(e.data); wake(); };
    worker.onerror = function(e) {
        state.failed = true;
        console.warn("noughts: the worker stopped (" + (e.message || "it could not load") + ")");
        if (e.preventDefault) e.preventDefault();
        wake();
    };
    all.byId[id] = state;
    return id;
});

EM_JS(void, noughts_worker_post, (int id, const char* kind, const char* input), {
    var state = Module.noughtsWorkers && Module.noughtsWorkers.byId[id];
    if (state && !state.failed) state.worker.postMessage({kind: UTF8ToString(kind), input: UTF8ToString(input)});
});

EM_JS(char*, noughts_worker_take, (int id), {
    var state = Module.noughtsWorkers && Module.noughtsWorkers.byId[id];
    if (!state || !state.answers.length) return 0;
    var text = state.answers.shift();
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(int, noughts_worker_failed, (int id), {
    var state = Module.noughtsWorkers && Module.noughtsWorkers.byId[id];
    return !state || state.failed ? 1 : 0;
});

EM_JS(void, noughts_worker_stop, (int id), {
    var all = Module.noughtsWorkers;
    if (all && all.byId[id]) {
        all.byId[id].worker.terminate();
        URL.revokeObjectURL(all.byId[id].url);
        delete all.byId[id];
    }
});

namespace noughts::engine {

namespace {

std::map<std::string, WorkerJobs::Handler>& Handlers() {
    static std::map<std::string, WorkerJobs::Handler> handlers;
    return handlers;
}

bool gUseWorkers = false;

}  // namespace

void WorkerJobs::Register(const std::string& kind, Handler handler) {
    Handlers()[kind] = std::move(handler);
}

std::string WorkerJobs::Run(const std::string& kind, const std::string& input) {
    auto it = Handlers().find(kind);
    return it == Handlers().end() ? std::string() : it->second(input);
}

void WorkerJobs::UseWorkers(bool use) {
    gUseWorkers = use;
}

WorkerJobs::WorkerJobs() : id_(gUseWorkers ? noughts_worker_start() : 0) {}

WorkerJobs::~WorkerJobs() {
    if (id_ != 0) {
        noughts_worker_stop(id_);
    }
}

bool WorkerJobs::Failed() const {
    return id_ == 0 || noughts_worker_failed(id_) != 0;
}

void WorkerJobs::Post(const std::string& kind, const std::string& input) {
    if (id_ != 0) {
        noughts_worker_post(id_, kind.c_str(), input.c_str());
    }
}

std::optional<std::string> WorkerJobs::Take() {
    if (id_ == 0) {
        return std::nullopt;
    }
    char* text = noughts_worker_take(id_);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string answer(text);
    std::free(text);
    return answer;
}

}  // namespace noughts::engine

// The worker's copy runs each job here; the answer is the caller's to free.
extern "C" EMSCRIPTEN_KEEPALIVE char* noughts_worker_job(const char* kind, const char* input) {
    const std::string answer = noughts::engine::WorkerJobs::Run(kind, input);
    auto* out = static_cast<char*>(std::malloc(answer.size() + 1));
    std::memcpy(out, answer.c_str(), answer.size() + 1);
    return out;
}
