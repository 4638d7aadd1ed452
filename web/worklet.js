// The listener core in the audio thread. The page hands over the module's
// bytes and the piece's bytes in the node's processorOptions (so that an
// OfflineAudioContext, whose audio thread runs only while it renders, has
// them before its first block); each 128-frame block decodes ahead, then renders
// through the core's C interface. Controls arrive as messages and take
// effect at the next block edge, as the core applies them. No
// SharedArrayBuffer: everything crosses by postMessage.
'use strict';

const QUELM_RENDER_CHANNELS = 2;

// A standalone module asks for these few WASI calls; the core writes to no
// file, so they answer without doing anything.
function wasiImports(memoryRef) {
  return {
    wasi_snapshot_preview1: {
      proc_exit: (code) => { throw new Error('The listener module stopped (' + code + ')'); },
      fd_write: (fd, iovs, count, written) => {
        const view = new DataView(memoryRef.memory.buffer);
        let total = 0;
        for (let i = 0; i < count; ++i) total += view.getUint32(iovs + 8 * i + 4, true);
        view.setUint32(written, total, true);
        return 0;
      },
      fd_close: () => 0,
      fd_seek: () => 70, // ESPIPE: nothing here can seek
    },
    env: { emscripten_notify_memory_growth: () => { memoryRef.refresh(); } },
  };
}

// UTF-8 both ways by hand: an AudioWorkletGlobalScope has no TextEncoder
// or TextDecoder.
function utf8Encode(text) {
  const bytes = [];
  for (const ch of text) {
    const c = ch.codePointAt(0);
    if (c < 0x80) bytes.push(c);
    else if (c < 0x800) bytes.push(0xc0 | c >> 6, 0x80 | c & 63);
    else if (c < 0x10000) bytes.push(0xe0 | c >> 12, 0x80 | c >> 6 & 63, 0x80 | c & 63);
    else bytes.push(0xf0 | c >> 18, 0x80 | c >> 12 & 63, 0x80 | c >> 6 & 63, 0x80 | c & 63);
  }
  return Uint8Array.from(bytes);
}

function utf8Decode(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length;) {
    const b = bytes[i];
    const extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
    let c = extra ? b & (0x3f >> extra) : b;
    for (let k = 1; k <= extra; ++k) c = c << 6 | (bytes[i + k] & 63);
    text += String.fromCodePoint(c);
    i += extra + 1;
  }
  return text;
}

// The core through its C interface: strings in and out of its memory.
class ListenerCore {
  constructor(instance, memoryRef) {
    this.x = instance.exports;
    this.memoryRef = memoryRef;
    if (this.x._initialize) this.x._initialize();
    this.player = 0;
    this.block = 0;
  }
  bytes() { return new Uint8Array(this.memoryRef.memory.buffer); }
  text(ptr) {
    if (!ptr) return null;
    const b = this.bytes();
    let end = ptr;
    while (b[end]) ++end;
    return utf8Decode(b.subarray(ptr, end));
  }
  withString(s, f) {
    const encoded = utf8Encode(s);
    const ptr = this.x.malloc(encoded.length + 1);
    this.bytes().set(encoded, ptr);
    this.bytes()[ptr + encoded.length] = 0;
    try { return f(ptr); } finally { this.x.free(ptr); }
  }
  error() { return this.text(this.x.quelm_player_error(this.player)); }
  check(code) {
    if (code < 0) throw new Error(this.error() || this.text(this.x.quelm_result_text(code)));
    return code;
  }
  // The text an out-pointer call leaves behind (piece and version JSON).
  jsonOf(call) {
    const out = this.x.malloc(4);
    try {
      this.check(call(this.player, out));
      const view = new DataView(this.memoryRef.memory.buffer);
      return JSON.parse(this.text(view.getUint32(out, true)));
    } finally { this.x.free(out); }
  }
  open(pieceBytes) {
    const data = new Uint8Array(pieceBytes);
    const ptr = this.x.malloc(data.length);
    const out = this.x.malloc(4);
    this.bytes().set(data, ptr);
    const code = this.x.quelm_player_open_memory(ptr, data.length, out);
    this.player = new DataView(this.memoryRef.memory.buffer).getUint32(out, true);
    this.x.free(out);
    this.x.free(ptr); // the core keeps its own copy
    this.check(code);
    this.block = this.x.malloc(128 * QUELM_RENDER_CHANNELS * 4);
  }
  close() {
    if (this.player) this.x.quelm_player_close(this.player);
    this.player = 0;
  }
  piece() { return this.jsonOf(this.x.quelm_player_piece_json); }
  version() { return this.jsonOf(this.x.quelm_player_version_json); }
  // One listener choice or version change; gives what else changed.
  apply(c) {
    const x = this.x, p = this.player;
    if ('mix' in c) this.withString(c.mix, (s) => this.check(x.quelm_player_select_mix(p, s)));
    if ('seed' in c) this.check(x.quelm_player_select_seed(p, c.seed >>> 0));
    for (const name of c.on || []) this.withString(name, (s) => this.check(x.quelm_player_set_element(p, s, 1)));
    for (const name of c.off || []) this.withString(name, (s) => this.check(x.quelm_player_set_element(p, s, 0)));
    for (const [name, step] of Object.entries(c.levels || {}))
      this.withString(name, (s) => this.check(x.quelm_player_set_level(p, s, step | 0)));
    return this.text(x.quelm_player_changes(p)) || '';
  }
  // Renders one block into the worklet's output channels (silence past the
  // end); gives the frames the core rendered.
  render(outputs, frames) {
    this.x.quelm_player_decode_ahead(this.player);
    const got = this.x.quelm_player_render(this.player, this.block, frames);
    const samples = new Float32Array(this.memoryRef.memory.buffer, this.block, frames * 2);
    const left = outputs[0], right = outputs[1] || outputs[0];
    const n = got > 0 ? got : 0;
    for (let i = 0; i < n; ++i) { left[i] = samples[2 * i]; right[i] = samples[2 * i + 1]; }
    for (let i = n; i < frames; ++i) { left[i] = 0; right[i] = 0; }
    return n;
  }
}

// Loaded as a plain script, the file gives the page the same core for
// reading the piece and checking choices on the main thread.
if (typeof registerProcessor !== 'function') {
  globalThis.QuelmListener = {
    instantiate(moduleBytes) {
      const memoryRef = { memory: null, refresh() {} };
      const instance = new WebAssembly.Instance(new WebAssembly.Module(moduleBytes), wasiImports(memoryRef));
      memoryRef.memory = instance.exports.memory;
      return new ListenerCore(instance, memoryRef);
    },
  };
} else {

class QuelmListenerProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.core = null;
    this.playing = false;
    this.reportEvery = Math.round(sampleRate / 128 / 8); // about 8 times a second
    this.blocks = 0;
    this.port.onmessage = (e) => this.onMessage(e.data);
    const load = options && options.processorOptions && options.processorOptions.load;
    if (load) this.onMessage(Object.assign({ type: 'load', id: 0 }, load));
  }

  reply(id, fields) { this.port.postMessage(Object.assign({ id }, fields)); }

  onMessage(m) {
    try {
      switch (m.type) {
        case 'load': {
          const memoryRef = { memory: null, refresh() {} };
          const module = new WebAssembly.Module(m.module);
          const instance = new WebAssembly.Instance(module, wasiImports(memoryRef));
          memoryRef.memory = instance.exports.memory;
          this.core = new ListenerCore(instance, memoryRef);
          this.core.open(m.piece);
          this.core.check(this.core.x.quelm_player_set_rate(this.core.player, sampleRate));
          const piece = this.core.piece();
          let changes = '';
          if (m.choice) changes = this.core.apply(m.choice);
          else if (piece.defaultMix !== null) this.core.apply({ mix: piece.defaultMix });
          else this.core.apply({ seed: 1 });
          this.playing = !!m.play;
          this.reply(m.id, { piece, version: this.core.version(), changes, length: this.length() });
          break;
        }
        case 'choose': {
          const changes = this.core.apply(m.choice);
          this.reply(m.id, { version: this.core.version(), changes, length: this.length() });
          break;
        }
        case 'seek':
          this.core.check(this.core.x.quelm_player_seek(this.core.player, BigInt(Math.max(0, Math.round(m.frame)))));
          this.reply(m.id, { position: this.position() });
          break;
        case 'play': this.playing = true; this.reply(m.id, {}); break;
        case 'pause': this.playing = false; this.reply(m.id, {}); break;
        default: throw new Error('Unknown message ' + m.type);
      }
    } catch (err) {
      this.reply(m.id, { error: String(err && err.message ? err.message : err) });
    }
  }

  length() { return Number(this.core.x.quelm_player_length(this.core.player)); }
  position() { return Number(this.core.x.quelm_player_position(this.core.player)); }

  process(inputs, outputs) {
    const out = outputs[0];
    const frames = out[0].length;
    if (!this.core || !this.core.player || !this.playing) {
      for (const ch of out) ch.fill(0);
      return true;
    }
    const got = this.core.render(out, frames);
    if (got < frames) {
      this.playing = false;
      this.port.postMessage({ type: 'ended', position: this.position() });
    } else if (++this.blocks % this.reportEvery === 0) {
      this.port.postMessage({ type: 'position', position: this.position() });
    }
    return true;
  }
}

registerProcessor('quelm-listener', QuelmListenerProcessor);
}
