// The page around the game: sizes the canvas, keeps touch for the game, shows messages,
// routes the game's output to the console, and starts the game's module.
(function () {
  "use strict";
  var files = document.currentScript.dataset;
  var canvas = document.getElementById("canvas");
  var message = document.getElementById("message");
  var portraitAspect = 9 / 16;

  function showMessage(text, isUsage) {
    message.textContent = text;
    message.className = isUsage ? "usage" : "";
    message.hidden = false;
    canvas.hidden = true;
  }

  // A portrait screen is filled; a landscape one shows the portrait game centred. Runs
  // before the game's own resize handler, which then reads these sizes (times the pixel
  // ratio, so the picture stays sharp).
  function layout() {
    var width = window.innerWidth;
    var height = window.innerHeight;
    if (width > height) width = Math.round(height * portraitAspect);
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
  }
  layout();
  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", layout);

  // No scrolling, zooming, pull-to-refresh, long-press menu or selection: the finger
  // belongs to the game.
  function keepForGame(event) {
    if (event.cancelable) event.preventDefault();
  }
  ["touchstart", "touchmove", "touchend", "gesturestart", "dblclick"].forEach(function (type) {
    document.addEventListener(type, keepForGame, { passive: false });
  });
  document.addEventListener("contextmenu", keepForGame);
  document.addEventListener("selectstart", keepForGame);

  // Browsers start sound only from a gesture. The game keeps its sound device closed until
  // the page has seen one (pmSoundAllowed), so cues played before it end silently on time;
  // the first touch's own cues come after it and wait in the mixer until the context runs.
  var gestureSeen = false;
  function resumeSound() {
    gestureSeen = true;
    makeSoundContext();
    var context = game.SDL2 && game.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
  }
  ["pointerdown", "touchstart", "pointerup", "touchend", "keydown", "click"].forEach(function (type) {
    document.addEventListener(type, resumeSound, true);
  });

  // A hidden tab or a locked phone pauses the game and saves what was written.
  function visibilityChanged() {
    if (game.pmPageVisible) game.pmPageVisible(document.visibilityState === "visible");
  }
  document.addEventListener("visibilitychange", visibilityChanged);
  window.addEventListener("pagehide", function () {
    if (game.pmPageVisible) game.pmPageVisible(false);
  });

  function printLine(text) {
    console.log(text);
  }
  // The game's log lines carry their level; errors and warnings keep theirs in the console.
  function printErrorLine(text) {
    if (text.indexOf("[error] ") === 0) console.error(text);
    else if (text.indexOf("[warning] ") === 0) console.warn(text);
    else console.log(text);
  }

  // The game's module: its settings now, its runtime once it has loaded (tests reach it
  // as window.pastamill).
  var game = window.pastamill = {
    canvas: canvas,
    // The build's files are named after their contents (see index.html).
    locateFile: function (name) {
      if (name === "pastamill.wasm") return files.wasm;
      if (name === "pastamill.data") return files.data;
      return name;
    },
    print: printLine,
    printErr: printErrorLine,
    // A rejected option: the command line's own message, on the page.
    pmShowMessage: function (text, isUsage) { showMessage(text, isUsage); },
    pmStartFailed: function () {
      if (webgl2Missing()) {
        showMessage(noWebgl2Text);
        console.error("WebGL 2 is not available: the game cannot start.");
      } else {
        showMessage("The game could not start; the console says why.");
      }
    },
    pmRunEnded: function (code) { window.pastamillExitCode = code; },
    pmFirstFrame: function () {
      if (window.pastamillFirstFrameMs !== undefined) return;
      window.pastamillFirstFrameMs = performance.now();
      setTimeout(makeSoundContext, 0);
      registerWorker();
    },
    pmSoundAllowed: function () { return gestureSeen && game.SDL2 !== undefined; },
    onAbort: function (what) {
      showMessage("The game stopped unexpectedly (" + what + "). Reloading the page starts it again.");
    },
  };

  var noWebgl2Text = "Pastamill needs WebGL 2, which this browser does not offer or has switched off. " +
                     "Please open the game in a current Chrome, Firefox, Safari or Edge, with hardware " +
                     "acceleration allowed.";
  // Asked only once the game could not start: making a WebGL context is slow the first time
  // (the browser starts its GPU side), and on the way to the first frame the game's own is
  // the only one made.
  function webgl2Missing() {
    return !document.createElement("canvas").getContext("webgl2");
  }

  // The context SDL's audio plays into. Making one takes a while, so it is made after the
  // first frame, before a finger is likely to land; a gesture that comes sooner makes it.
  var soundContextTried = false;
  function makeSoundContext() {
    if (soundContextTried) return;
    soundContextTried = true;
    var AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return;
    try {
      game.SDL2 = { audioContext: new AudioContextType() };
    } catch (error) {
      console.warn("No sound: " + error);
    }
  }

  // The worker's copies of the site wait for the first frame, so they do not compete with
  // the game's own start.
  function registerWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").catch(function (error) {
      console.warn("Offline play is not available: " + error);
    });
  }

  var script = document.createElement("script");
  script.src = files.game;
  script.async = true;
  script.onload = function () {
    createPastamill(game);
  };
  document.body.appendChild(script);
})();
