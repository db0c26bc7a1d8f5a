// The page's service worker: it keeps this build's files, so that the game starts with no
// network once it has been visited. The page itself comes from the network while it answers
// (a new build names new files), else from the kept copy, which names the kept files: a build
// is never mixed with another. The other files have content-hashed names and come from the
// kept copy first. Addresses of other origins (the promotion server) are left to the network.
const VERSION = "__VERSION__";
const FILES = [/*FILES*/];
const CACHE = `noughts-${VERSION}`;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((file) => new Request(file, {cache: "reload"})));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("noughts-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function page(request) {
  try {
    return await fetch(request);
  } catch (offline) {
    const cache = await caches.open(CACHE);
    const kept = await cache.match("./");
    if (kept) return kept;
    throw offline;
  }
}

async function file(request) {
  const cache = await caches.open(CACHE);
  return (await cache.match(request, {ignoreSearch: true})) || fetch(request);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === "navigate" ? page(request) : file(request));
});
