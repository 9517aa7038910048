// Reads a record file (Engine/Input/RecordFile.h) into its frames' mouse and
// touches, in the file's screen pixels from the bottom-left corner.
import fs from 'node:fs';

export function readRecord(file) {
  const data = fs.readFileSync(file);
  if (data.toString('latin1', 0, 4) !== 'VXRC') throw new Error(file + ' is no record file');
  let at = 24;
  const optionsLength = data.readUInt32LE(at);
  at += 4;
  const options = data.toString('utf8', at, at + optionsLength);
  at += optionsLength;
  const frames = [];
  while (at < data.length) {
    if (data[at] !== 0x46) throw new Error('damaged frame at byte ' + at);
    const frame = { delta: data.readDoubleLE(at + 1), x: data.readFloatLE(at + 9), y: data.readFloatLE(at + 13),
      buttons: data[at + 17], touches: [] };
    const count = data[at + 18];
    at += 19;
    for (let i = 0; i < count; ++i, at += 13)
      frame.touches.push({ id: data.readInt32LE(at), phase: data[at + 4], x: data.readFloatLE(at + 5), y: data.readFloatLE(at + 9) });
    at += 16;
    frames.push(frame);
  }
  return { options, frames };
}
