// SPDX-License-Identifier: GPL-3.0-or-later
// Calls an exported function of the core compiled to WebAssembly, for the
// page and for the search worker alike. Arguments: a string goes as a UTF-8
// copy, null as a null pointer, an array of strings as a pointer to their
// pointers, a number as it is. Returns the function's JSON reply, parsed.
'use strict';

function callCore(M, name, args) {
  const blocks = [];
  const allocate = (size) => {
    const p = M._malloc(size);
    blocks.push(p);
    return p;
  };
  const put = (arg) => {
    if (arg === null) return 0;
    if (typeof arg === 'number') return arg;
    if (Array.isArray(arg)) {
      const list = allocate(4 * arg.length);
      arg.forEach((text, i) => M.setValue(list + 4 * i, put(text), 'i32'));
      return list;
    }
    const size = M.lengthBytesUTF8(arg) + 1;
    const p = allocate(size);
    M.stringToUTF8(arg, p, size);
    return p;
  };
  try {
    return JSON.parse(M.UTF8ToString(M[`_${name}`](...args.map(put))));
  } finally {
    blocks.forEach((p) => M._free(p));
  }
}
