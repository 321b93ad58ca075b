// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the optimal coil search off the page's thread: one message in (the
// fields' texts), progress messages while it runs, one reply out.
'use strict';

importScripts('helvane.js', 'core.js');

const core = createHelvane({
  onProgress: (position, maximum) => postMessage({ progress: [position, maximum] }),
});

onmessage = async (e) => {
  const { fields, limit, outer, limits, style, separator } = e.data;
  postMessage({ reply: callCore(await core, 'helvane_optimal', [fields, limit, outer, limits, style, separator]) });
};
