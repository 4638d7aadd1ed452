// The listener page: fetches the piece and the listener core's module, shows
// the piece, and plays it through the worklet once the listener clicks
// (browsers start sound only then). window.quelmPlayer is the surface the
// tests drive: keep its names and meanings stable.
'use strict';

(function () {
  const PIECE_URL = 'piece.quelm';
  const MODULE_URL = 'quelm-listener.wasm';
  const WORKLET_URL = 'worklet.js';

  const TEXTS = {
    en: {
      play: 'Play', pause: 'Pause', another: 'Another version', mixes: 'Mixes',
      elements: 'What plays', seed: 'Version', loading: 'Loading…', untitled: 'Untitled',
      refused: 'Refused: ', alsoChanged: 'Also changed: ', position: 'Position', level: 'Level of',
      failed: 'The piece could not be loaded: ',
    },
    fr: {
      play: 'Lecture', pause: 'Pause', another: 'Une autre version', mixes: 'Mixages',
      elements: 'Ce qui joue', seed: 'Version', loading: 'Chargement…', untitled: 'Sans titre',
      refused: 'Refusé : ', alsoChanged: 'Change aussi : ', position: 'Position', level: 'Niveau de',
      failed: 'Le morceau n’a pas pu être chargé : ',
    },
  };
  const lang = ((navigator.languages && navigator.languages[0]) || navigator.language || 'en')
    .toLowerCase().startsWith('fr') ? 'fr' : 'en';
  const T = TEXTS[lang];

  let moduleBytes = null, pieceBytes = null, pieceJson = null;

  // One worklet node and its numbered requests.
  class Session {
    // The node opens the piece as it is made; `loaded` gives its reply.
    constructor(context, choice, play) {
      this.context = context;
      this.next = 1;
      this.waiting = new Map();
      this.loaded = new Promise((resolve, reject) => this.waiting.set(0, { resolve, reject }));
      this.loaded.catch(() => {}); // an offline render reports refusals before it starts
      this.node = new AudioWorkletNode(context, 'quelm-listener', {
        numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2],
        processorOptions: { load: { module: moduleBytes, piece: pieceBytes, choice, play } },
      });
      this.onEvent = () => {};
      this.node.port.onmessage = (e) => {
        const m = e.data;
        const w = m.id !== undefined && this.waiting.get(m.id);
        if (!w) { this.onEvent(m); return; }
        this.waiting.delete(m.id);
        if (m.error) w.reject(new Error(m.error)); else w.resolve(m);
      };
    }
    ask(message, transfer) {
      const id = this.next++;
      return new Promise((resolve, reject) => {
        this.waiting.set(id, { resolve, reject });
        this.node.port.postMessage(Object.assign({ id }, message), transfer || []);
      });
    }
  }

  async function sessionFor(context, choice, play) {
    await context.audioWorklet.addModule(WORKLET_URL);
    return new Session(context, choice, play);
  }

  // The core on the main thread: the piece, and a version's length and
  // refusal before any audio is made.
  function checkedVersion(choice, rate) {
    const core = QuelmListener.instantiate(moduleBytes);
    try {
      core.open(pieceBytes);
      core.check(core.x.quelm_player_set_rate(core.player, rate));
      core.apply(choice);
      return Number(core.x.quelm_player_length(core.player));
    } finally { core.close(); }
  }

  // A version in the tests' words: {mix} or {seed}, then on, off, levels.
  // The core takes the version first, then the listener's choices.
  function coreChoice(choice) {
    const c = {};
    if (choice.mix !== undefined) c.mix = String(choice.mix);
    else if (choice.seed !== undefined) c.seed = Number(choice.seed);
    if (choice.on) c.on = choice.on;
    if (choice.off) c.off = choice.off;
    if (choice.levels) c.levels = choice.levels;
    return c;
  }

  async function renderOffline(choice, options) {
    await ready;
    const rate = (options && options.rate) || pieceJson.rate;
    let frames = checkedVersion(coreChoice(choice), rate); // throws the rule's words
    if (options && options.seconds !== undefined) frames = Math.round(options.seconds * rate);
    if (frames <= 0) return { rate, channels: [new Float32Array(0), new Float32Array(0)] };
    const context = new OfflineAudioContext(2, frames, rate);
    const session = await sessionFor(context, coreChoice(choice), true);
    session.node.connect(context.destination);
    const buffer = await context.startRendering();
    return { rate, channels: [buffer.getChannelData(0), buffer.getChannelData(1)] };
  }

  const ready = (async () => {
    const [m, p] = await Promise.all([fetch(MODULE_URL), fetch(PIECE_URL)]);
    if (!m.ok) throw new Error(MODULE_URL + ': ' + m.status);
    if (!p.ok) throw new Error(PIECE_URL + ': ' + p.status);
    moduleBytes = await m.arrayBuffer();
    pieceBytes = await p.arrayBuffer();
    const core = QuelmListener.instantiate(moduleBytes);
    try {
      core.open(pieceBytes);
      pieceJson = core.piece();
    } finally { core.close(); }
    return pieceJson;
  })();

  window.quelmPlayer = {
    ready,
    piece: () => pieceJson,
    renderOffline,
  };

  // ---- The page ----
  const $ = (id) => document.getElementById(id);
  let live = null; // {context, session}
  let state = { version: null, length: 0, position: 0, playing: false };

  function formatTime(frames, rate) {
    const s = Math.max(0, Math.floor(frames / rate));
    return Math.floor(s / 60) + ':' + String(s % 60).padStart(2, '0');
  }

  function readAddress() {
    const h = new URLSearchParams(location.hash.slice(1));
    if (h.has('mix')) return { mix: h.get('mix') };
    if (h.has('seed')) return { seed: Number(h.get('seed')) >>> 0 };
    return null;
  }

  function writeAddress(version) {
    const h = version.mix !== null ? 'mix=' + encodeURIComponent(version.mix) : 'seed=' + version.seed;
    history.replaceState(null, '', '#' + h);
  }

  function say(text) { $('message').textContent = text; }

  function showVersion(reply) {
    state.version = reply.version;
    state.length = reply.length;
    writeAddress(reply.version);
    $('seed').textContent = reply.version.mix !== null ? reply.version.mix : T.seed + ' ' + reply.version.seed;
    for (const b of document.querySelectorAll('#mixes button'))
      b.setAttribute('aria-pressed', String(b.dataset.mix === reply.version.mix));
    for (const e of reply.version.elements) {
      const box = document.querySelector('input[type=checkbox][data-element="' + CSS.escape(e.name) + '"]');
      if (box) box.checked = e.on;
      const slider = document.querySelector('input[type=range][data-element="' + CSS.escape(e.name) + '"]');
      if (slider) slider.value = e.level;
    }
    showPosition();
  }

  function showPosition() {
    const rate = live ? live.context.sampleRate : pieceJson.rate;
    $('bar').max = Math.max(1, state.length);
    $('bar').value = state.position;
    $('time').textContent = formatTime(state.position, rate) + ' / ' + formatTime(state.length, rate);
  }

  async function start() {
    if (live) return live;
    const context = new AudioContext();
    const session = await sessionFor(context, readAddress(), false);
    session.node.connect(context.destination);
    session.onEvent = (m) => {
      if (m.type === 'position' || m.type === 'ended') state.position = m.position;
      if (m.type === 'ended') setPlaying(false);
      showPosition();
    };
    live = { context, session };
    showVersion(await session.loaded);
    return live;
  }

  function setPlaying(on) {
    state.playing = on;
    $('play').textContent = on ? T.pause : T.play;
    $('play').setAttribute('aria-pressed', String(on));
  }

  async function choose(choice) {
    try {
      const { session } = await start();
      const reply = await session.ask({ type: 'choose', choice });
      showVersion(reply);
      say(reply.changes ? T.alsoChanged + reply.changes.split('\n').join('; ') : '');
    } catch (err) {
      say(T.refused + err.message);
      if (live) showVersion(await live.session.ask({ type: 'choose', choice: {} }));
    }
  }

  async function togglePlay() {
    const { context, session } = await start();
    await context.resume();
    if (state.playing) { await session.ask({ type: 'pause' }); setPlaying(false); }
    else {
      if (state.position >= state.length) await seek(0);
      await session.ask({ type: 'play' }); setPlaying(true);
    }
  }

  async function seek(frame) {
    const { session } = await start();
    const reply = await session.ask({ type: 'seek', frame });
    state.position = reply.position;
    showPosition();
  }

  function build(piece) {
    const song = piece.song || {};
    document.title = song.TITLE || T.untitled;
    $('title').textContent = song.TITLE || T.untitled;
    $('info').textContent = Object.entries(song)
      .filter(([k]) => k !== 'TITLE' && !k.startsWith('QUELM_'))
      .map(([k, v]) => k.charAt(0) + k.slice(1).toLowerCase() + ': ' + v).join(' · ');
    $('play').textContent = T.play;
    $('another').textContent = T.another;
    $('mixes-title').textContent = T.mixes;
    $('elements-title').textContent = T.elements;
    $('bar').setAttribute('aria-label', T.position);
    const mixes = $('mixes');
    for (const name of piece.mixes) {
      const b = document.createElement('button');
      b.textContent = name; b.dataset.mix = name;
      b.addEventListener('click', () => choose({ mix: name }));
      mixes.appendChild(b);
    }
    const list = $('elements');
    for (const e of piece.structure) {
      const row = document.createElement('div');
      row.className = 'element';
      row.style.paddingInlineStart = (e.depth * 1.2) + 'em';
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox'; box.dataset.element = e.name;
      box.addEventListener('change', () => choose(box.checked ? { on: [e.name] } : { off: [e.name] }));
      label.append(box, ' ' + e.name);
      const slider = document.createElement('input');
      slider.type = 'range'; slider.dataset.element = e.name;
      slider.min = e.levelMin; slider.max = e.levelMax; slider.step = 1; slider.value = e.levelDefault;
      slider.setAttribute('aria-label', T.level + ' ' + e.name);
      slider.addEventListener('change', () => choose({ levels: { [e.name]: Number(slider.value) } }));
      row.append(label, slider);
      list.appendChild(row);
    }
  }

  document.addEventListener('DOMContentLoaded', () => {
    document.documentElement.lang = lang;
    say(T.loading);
    ready.then((piece) => {
      build(piece);
      say('');
      // The version the first click will play, shown before any sound.
      const core = QuelmListener.instantiate(moduleBytes);
      try {
        core.open(pieceBytes);
        core.apply(readAddress() || (piece.defaultMix !== null ? { mix: piece.defaultMix } : { seed: 1 }));
        showVersion({ version: core.version(), length: Number(core.x.quelm_player_length(core.player)) });
      } catch (err) {
        say(T.refused + err.message);
      } finally { core.close(); }
    }, (err) => say(T.failed + err.message));
    $('play').addEventListener('click', togglePlay);
    $('another').addEventListener('click', () => choose({ seed: (Math.random() * 0xffffffff) >>> 0 }));
    $('bar').addEventListener('change', () => seek(Number($('bar').value)));
    document.addEventListener('keydown', (e) => {
      if (e.target.tagName === 'INPUT' && e.target.type === 'range') return;
      if (e.key === ' ' && e.target.tagName !== 'BUTTON') { e.preventDefault(); togglePlay(); }
      else if (e.key === 'n') choose({ seed: (Math.random() * 0xffffffff) >>> 0 });
      else if (e.key === 'ArrowRight' && live) seek(state.position + 5 * live.context.sampleRate);
      else if (e.key === 'ArrowLeft' && live) seek(Math.max(0, state.position - 5 * live.context.sampleRate));
    });
  });
})();
