// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the optimal coil search off the page's thread: one message in (the
// fields' texts), progress messages while it runs, one reply out.
'use strict';

importScripts('helvane.js');

const core = createHelvane({
  onProgress: (position, maximum) => postMessage({ progress: [position, maximum] }),
});

onmessage = async (e) => {
  const M = await core;
  const { fields, limit, separator } = e.data;
  const pointers = [];
  const put = (text) => {
    const size = M.lengthBytesUTF8(text) + 1;
    const p = M._malloc(size);
    M.stringToUTF8(text, p, size);
    pointers.push(p);
    return p;
  };
  const list = M._malloc(4 * fields.length);
  try {
    fields.forEach((text, i) => M.setValue(list + 4 * i, put(text), 'i32'));
    const reply = M.UTF8ToString(M._helvane_optimal(list, limit === null ? 0 : put(limit), separator));
    postMessage({ reply: JSON.parse(reply) });
  } finally {
    pointers.forEach((p) => M._free(p));
    M._free(list);
  }
};
