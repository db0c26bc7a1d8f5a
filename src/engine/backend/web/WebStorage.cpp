#include "engine/backend/web/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>

// The JavaScript half. State lives on Module.noughtsStorage; the page shows the other tab's
// message through Module.noughtsElsewhere(takeOver) and hides it through Module.noughtsHere().
//
// One tab holds the store: a Web Lock named after the directory. The tab that gets it reads
// the store in and from then on is the only one that writes it back; a tab that finds it held
// waits, and offers to take over. Taking over asks the holder (a BroadcastChannel) to stop,
// write back what it has and let go; one that does not answer in a few seconds (a frozen tab)
// has the lock taken from it. A tab that let go writes nothing more, and takes the game back
// through a reload, which reads the store afresh. Where the browser has no Web Locks (a page
// that is not a secure context) the tabs ask each other over the channel instead, which keeps
// them apart unless two start within the same fraction of a second.
EM_JS(void, noughts_storage_mount, (const char* dir), {
    var path = UTF8ToString(dir);
    var s = {ready: false, busy: false, again: false, waiting: [], problem: "", owner: false,
             released: false};
    Module.noughtsStorage = s;
    var wake = function() { if (Module.noughtsWake) Module.noughtsWake(); };
    var lockName = "noughts-store:" + path;
    var takeOverKey = "noughts-take-over";
    // Writes the directory back; `done` runs once a write that began after this call ended.
    s.save = function(done) {
        if (done) s.waiting.push(done);
        if (!s.ready || !s.owner) {
            var skipped = s.waiting;
            s.waiting = [];
            skipped.forEach(function(f) { f(); });
            return;
        }
        if (s.busy) { s.again = true; return; }
        s.busy = true;
        var batch = s.waiting;
        s.waiting = [];
        FS.syncfs(false, function(err) {
            s.busy = false;
            if (err) s.problem = "the browser storage refused the write: " + err;
            batch.forEach(function(f) { f(); });
            if (s.again || s.waiting.length) { s.again = false; s.save(); }
        });
    };
    var read = function() {
        FS.syncfs(true, function(err) {
            if (err) s.problem = "the browser storage cannot be read: " + err;
            s.ready = true;
            wake();
        });
    };
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        s.problem = "the browser storage cannot be mounted: " + e;
        s.owner = true;
        s.ready = true;
        return;
    }
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") s.save();
    });
    window.addEventListener("pagehide", function() { s.save(); });
    var locks = typeof navigator === "object" && navigator.locks;
    var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(lockName) : null;
    if (!channel) {
        console.warn("WebStorage: this browser cannot keep its tabs apart; play in one tab");
        s.owner = true;
        read();
        return;
    }
    var letGo = function() {};
    var elsewhere = function(takeOver) {
        if (Module.noughtsElsewhere) Module.noughtsElsewhere(takeOver);
    };
    var takeBack = function() {
        // This tab's copy is older than the store now: a fresh page reads it anew.
        try { sessionStorage.setItem(takeOverKey, "1"); } catch (e) {}
        location.reload();
    };
    var hold = function() {
        if (s.owner || s.released) return;
        s.owner = true;
        if (Module.noughtsHere) Module.noughtsHere();
        read();
    };
    var lost = function() {
        if (s.released) return;
        s.released = true;
        s.owner = false;
        elsewhere(takeBack);
    };
    // Another tab asks for the game: no more frames (so nothing more to commit), the last
    // write-back, then the store goes.
    var handOver = function() {
        if (!s.owner || s.released) return;
        s.released = true;
        s.save(function() {
            s.owner = false;
            letGo();
            elsewhere(takeBack);
        });
    };
    var takeOver;
    var start;
    if (locks) {
        // The lock is held until this tab lets go (or it is taken away).
        var holdLock = function() {
            hold();
            return new Promise(function(release) { letGo = release; });
        };
        var request = function(options) {
            return locks.request(lockName, options, function(lock) { return lock ? holdLock() : null; })
                .catch(function(e) { if (e && e.name === "AbortError") lost(); });
        };
        channel.onmessage = function(event) { if (event.data === "hand-over") handOver(); };
        takeOver = function() {
            var queued = new AbortController();
            var steal = setTimeout(function() {
                queued.abort();
                request({steal: true});
            }, 3000);
            locks.request(lockName, {signal: queued.signal}, function(lock) {
                clearTimeout(steal);
                return holdLock();
            }).catch(function(e) { if (e && e.name === "AbortError" && s.owner) lost(); });
            channel.postMessage("hand-over");
        };
        start = function() {
            locks.request(lockName, {ifAvailable: true}, function(lock) {
                if (lock) return holdLock();
                elsewhere(takeOver);
                return null;
            }).catch(function(e) { if (e && e.name === "AbortError") lost(); });
        };
    } else {
        // No Web Locks (a page that is not a secure context): the tabs settle it by messages.
        // Two tabs opened within the same moment may both play.
        console.warn("WebStorage: no Web Locks here (not a secure context?); the tabs are kept " +
                     "apart by messages alone");
        var heard = false;
        var released = null;
        letGo = function() { channel.postMessage("released"); };
        channel.onmessage = function(event) {
            if (event.data === "who-plays" && s.owner && !s.released) channel.postMessage("i-play");
            else if (event.data === "i-play") heard = true;
            else if (event.data === "hand-over") handOver();
            else if (event.data === "released" && released) released();
        };
        takeOver = function() {
            var done = false;
            released = function() {
                if (done) return;
                done = true;
                hold();
            };
            setTimeout(released, 3000);  // nobody answered: nobody plays
            channel.postMessage("hand-over");
        };
        start = function() {
            channel.postMessage("who-plays");
            setTimeout(function() { heard ? elsewhere(takeOver) : hold(); }, 300);
        };
    }
    var asked = false;
    try {
        asked = sessionStorage.getItem(takeOverKey) === "1";
        sessionStorage.removeItem(takeOverKey);
    } catch (e) {}
    if (asked) {
        takeOver();
    } else {
        start();
    }
});

EM_JS(int, noughts_storage_ready, (), {
    return Module.noughtsStorage && Module.noughtsStorage.ready ? 1 : 0;
});

EM_JS(int, noughts_storage_released, (), {
    return Module.noughtsStorage && Module.noughtsStorage.released ? 1 : 0;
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

bool WebStorage::Released() {
    return noughts_storage_released() != 0;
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
