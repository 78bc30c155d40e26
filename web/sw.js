// Keeps the whole site in a cache named after this build, so after the first visit the
// game starts without a network. A new build has a new name: it is fetched anew, and the
// old cache is dropped once the new one is ready, so no page mixes two builds.
"use strict";
var CACHE = "pastamill-@SITE_VERSION@";
var FILES = @SITE_FILES@;
// Named after their contents: whatever copy the browser already holds is the right one, so
// the first visit's own downloads serve here too.
var HASHED_FILES = @SITE_HASHED_FILES@;

self.addEventListener("install", function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) {
      // The other files are fetched past the HTTP cache, so an old one never lands in a new
      // build's cache.
      var fresh = FILES.map(function (file) { return new Request(file, { cache: "reload" }); });
      return cache.addAll(fresh.concat(HASHED_FILES));
    }).then(function () { return self.skipWaiting(); })
  );
});

self.addEventListener("activate", function (event) {
  event.waitUntil(
    caches.keys().then(function (names) {
      return Promise.all(names.filter(function (name) {
        return name.indexOf("pastamill-") === 0 && name !== CACHE;
      }).map(function (name) { return caches.delete(name); }));
    }).then(function () { return self.clients.claim(); })
  );
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The options in the address (?autoplay&levels=2) do not change the page itself.
  var lookup = request.mode === "navigate" ? caches.match("index.html", { cacheName: CACHE })
                                           : caches.match(request, { cacheName: CACHE, ignoreSearch: true });
  event.respondWith(lookup.then(function (cached) { return cached || fetch(request); }));
});
