// Runs inside the game's module, before it starts: keeps the store's folder on IndexedDB.
// The folder is loaded before main() runs and copied back after every committed write and
// whenever the page is hidden, so closing the tab loses nothing already written.
(function () {
  "use strict";
  // SDL's per-user data folder in the browser is /libsdl/<organisation>/<application>/.
  var storeRoot = "/libsdl";
  var lasting = false;
  var syncing = false;
  var syncAgain = false;

  function inMemoryOnly(reason) {
    lasting = false;
    console.warn("Progress is kept in memory only and is lost when the page closes: " + reason);
  }

  // Started as soon as the module exists, so IndexedDB opens while the wasm compiles and
  // the data file arrives; main() waits for it.
  Module.preInit = Module.preInit || [];
  Module.preInit.push(function () {
    FS.mkdir(storeRoot);
    if (typeof indexedDB === "undefined") {
      inMemoryOnly("this browser offers no IndexedDB (private browsing?)");
      return;
    }
    try {
      FS.mount(IDBFS, {}, storeRoot);
    } catch (e) {
      inMemoryOnly("IndexedDB could not be mounted (" + e + ")");
      return;
    }
    addRunDependency("pastamill-store");
    FS.syncfs(true, function (error) {
      if (error) {
        // Private modes may refuse IndexedDB only when it is opened; the folder then stays
        // an ordinary in-memory one.
        try { FS.unmount(storeRoot); } catch (ignored) {}
        inMemoryOnly("IndexedDB refused to open (" + error + ")");
      } else {
        lasting = true;
      }
      removeRunDependency("pastamill-store");
    });
  });

  // Writes made while a copy is running are taken by one more copy right after it.
  function flushStore() {
    if (!lasting) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn("Progress could not be copied to IndexedDB: " + error);
      if (syncAgain) {
        syncAgain = false;
        flushStore();
      }
    });
  }

  Module.pmStoreWritten = flushStore;
  Module.pmStoreIsLasting = function () { return lasting; };
  Module.pmPageVisible = function (visible) {
    if (!visible) flushStore();
    if (Module.calledRun) Module._pm_page_visible(visible ? 1 : 0);
  };
  Module.pmStoreIdle = function () { return !syncing && !syncAgain; };
})();
