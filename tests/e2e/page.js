// Browser side of the player harness: one page plays one movie at a time, at 1:1 in the top-left
// corner. Ruffle's code is loaded and compiled once per page, so a page is reused for the next
// movie (open() replaces the player element, which destroys the old Ruffle instance).

// Ruffle's own log records arrive as styled console.log calls ("%cLEVEL%c file:line%c text", with
// "log.field = value;" lines after the text). Errors and warnings become console.error and
// console.warn with plain text, and the movie's trace() output console.info "Ruffle trace: ",
// so the harness can tell them from other output.
(() => {
  const log = console.log.bind(console);
  console.log = (...args) => {
    const record = typeof args[0] === 'string' && /^%c(\w+)%c ?([^%]*)%c ?(.*)$/s.exec(args[0]);
    if (!record) return log(...args);
    const [, level, location, text] = record;
    if (level === 'INFO' && location.startsWith('web/src/log_adapter.rs')) {
      return console.info(`Ruffle trace: ${text}`);
    }
    if (level !== 'ERROR' && level !== 'WARN') return log(...args);
    const plain = `${location} ${text.replace(/log\.\w+ = [^;]*;/g, '')}`.replace(/\s+/g, ' ');
    (level === 'ERROR' ? console.error : console.warn)(`Ruffle ${level}: ${plain.trim()}`);
  };
})();

// Links the movie opens (getURL) are recorded instead of followed: the machine has no network,
// and a page that navigated away would lose the movie.
window.open = (url, target) => {
  console.info(`Ruffle opened: ${JSON.stringify({ url: String(url), target: target ?? '' })}`);
  return null;
};

window.RufflePlayer = { config: {} };

window.lumiframe = {
  loaded: false,

  // Plays the movie at `url` in a player of exactly width x height pixels; `loaded` turns true
  // once Ruffle has parsed it.
  open(url, { width, height }, config) {
    this.close();
    this.loaded = false;
    const player = window.RufflePlayer.newest().createPlayer();
    player.id = 'stage';
    player.style.cssText = `display: block; width: ${width}px; height: ${height}px;`;
    // Without a GPU, Ruffle opens a "hardware acceleration is disabled" notice over the stage on
    // the first mouse-over; it is no part of the movie.
    const hideNotice = document.createElement('style');
    hideNotice.textContent = '#hardware-acceleration-modal { display: none !important; }';
    player.shadowRoot.appendChild(hideNotice);
    player.addEventListener('loadeddata', () => {
      this.loaded = true;
    });
    document.body.appendChild(player);
    player
      .ruffle()
      .load({ ...config, url })
      .catch((error) => console.error(`Ruffle could not load the movie: ${error}`));
  },

  close() {
    document.getElementById('stage')?.remove();
  },
};
