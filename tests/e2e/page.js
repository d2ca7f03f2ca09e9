// Browser side of the player harness: one page plays one movie at a time, at 1:1 in the top-left
// corner. Ruffle's code is loaded and compiled once per page, so a page is reused for the next
// movie (open() replaces the player element, which destroys the old Ruffle instance).

// Ruffle's own log records arrive as styled console.log calls ("%cERROR%c file:line%c text" and
// "log.field = value;" lines); errors and warnings become console.error and console.warn with
// plain text, so the harness can tell them from other output.
(() => {
  const log = console.log.bind(console);
  console.log = (...args) => {
    const record = typeof args[0] === 'string' && /^%c(ERROR|WARN)%c(.*)$/s.exec(args[0]);
    if (!record) return log(...args);
    const [, level, rest] = record;
    const text = rest.replace(/%c|log\.\w+ = [^;]*;/g, '').replace(/\s+/g, ' ').trim();
    (level === 'ERROR' ? console.error : console.warn)(`Ruffle ${level}: ${text}`);
  };
})();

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
