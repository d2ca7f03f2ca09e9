// The preview's player page: plays one movie at a time in Ruffle, scaled to fit the page and
// centred, as players show a movie by default. lumiframe.play(url) starts a movie; once Ruffle
// has parsed it, the page title becomes "loaded URL", which the program watches.

// This engine cannot fetch() from the program's own scheme, and Ruffle fetches both its .wasm
// and the movie; XMLHttpRequest can, so those fetches go through it.
(() => {
  const nativeFetch = window.fetch.bind(window);

  // The program's replies carry their content type, which Ruffle's .wasm needs: compiled from a
  // response of any other type it loads through a slower path, with a warning.
  const request = (url) =>
    new Promise((resolve, reject) => {
      const xhr = new XMLHttpRequest();
      xhr.open('GET', url.href);
      xhr.responseType = 'arraybuffer';
      xhr.onload = () => {
        const response = new Response(xhr.response, {
          status: xhr.status,
          headers: { 'Content-Type': xhr.getResponseHeader('Content-Type') ?? '' },
        });
        // As a real fetch's response does, it carries its address: Ruffle takes the movie's own
        // address (the base of what the movie loads) from it.
        Object.defineProperty(response, 'url', { value: url.href });
        resolve(response);
      };
      xhr.onerror = () => reject(new TypeError(`could not load ${url.href}`));
      xhr.send();
    });

  window.fetch = (input, init) => {
    const url = new URL(input instanceof Request ? input.url : String(input), location.href);
    return url.protocol === location.protocol ? request(url) : nativeFetch(input, init);
  };
})();

// Settings that show exactly the stage: no splash, play button, unmute overlay or menus; the whole
// movie scaled to fit, keeping its proportions, centred, with black bars where the shapes differ
// (what lies outside the stage stays hidden, as on the published page).
window.RufflePlayer = {
  config: {
    autoplay: 'on',
    unmuteOverlay: 'hidden',
    splashScreen: false,
    letterbox: 'on',
    contextMenu: 'off',
    menu: false,
    scale: 'showAll',
    forceScale: true,
    salign: '',
    forceAlign: true,
    showSwfDownload: false,
    warnOnUnsupportedContent: false,
    polyfills: false,
    logLevel: 'warn',
    // Without a GPU the engine blocks WebGL; Ruffle would try its WebGL renderers for every movie
    // before falling back to its canvas one, so it is asked for that one straight away there.
    preferredRenderer: document.createElement('canvas').getContext('webgl') ? 'webgl' : 'canvas',
  },
};

window.lumiframe = {
  // Replaces the playing movie with the one at `url` (removing Ruffle's element destroys its
  // instance; the compiled player stays loaded, so later movies start quickly).
  play(url) {
    document.getElementById('stage')?.remove();
    const player = window.RufflePlayer.newest().createPlayer();
    player.id = 'stage';
    // Without a GPU, Ruffle opens a "hardware acceleration is disabled" notice over the stage on
    // the first mouse-over; it is no part of the movie.
    const hideNotice = document.createElement('style');
    hideNotice.textContent = '#hardware-acceleration-modal { display: none !important; }';
    player.shadowRoot.appendChild(hideNotice);
    player.addEventListener('loadeddata', () => {
      document.title = `loaded ${url}`;
    });
    document.body.appendChild(player);
    player
      .ruffle()
      .load({ url })
      .catch((error) => console.error(`Ruffle could not load ${url}: ${error}`));
  },
};
