// The pair pictures of the browser edition. Choosing a pair starts reading
// its picture afresh from the page's folder, and what follows goes on at
// once: a run, a check or the Data button never waits for a picture. A pair
// chosen later supersedes a picture still on its way (its fetch is aborted,
// without a word); a picture not all there within the time limit is given
// up. A picture that cannot be shown leaves the one shown, and its message
// takes its turn among the others.
//
// The time limit is the model's limits.pictureArrivalMs (10 s). A page that
// embeds drivecalc.js, or a test, may set another in milliseconds as
// window.drivecalcPictureArrivalMs before drivecalc.js runs.
//
// page.js starts it once the window is built:
//   window.drivecalcPictures.start({ model, core, picture, folder, embeddedFile, run })
// `picture` is the picture box's element, `folder` the page's folder as the
// messages name it, `embeddedFile(name)` the answer the page in one file
// holds for a file (null for a served page), and `run(effects)` applies the
// effects of the model. It gives { show(option, file), busy() }: show reads
// and shows the picture `file` of `option`; busy() is true while one is on
// its way.
(function () {
  'use strict';

  // jpeg-js's verdict on the picture data ('whole', 'damaged' or 'unknown'),
  // from a worker that `load.stop()` ends (jpeg_check.js.in, in drivecalc.js).
  let checkScript = null;

  function start({ model, core, picture, folder, embeddedFile, run }) {
    const embedded = embeddedFile !== null;
    // The last copies read of the pair pictures (kept.js).
    const kept = window.drivecalcKept ?? { keep() {}, copy: async () => null, forget() {} };
    const askedArrivalMs = Number(window.drivecalcPictureArrivalMs);
    const arrivalMs = askedArrivalMs > 0 && askedArrivalMs <= 0x7fffffff
      ? Math.round(askedArrivalMs) : model.limits.pictureArrivalMs;
    let pictureUrl = null;
    let loading = null;  // the picture on its way: { stop() }

    // The time limit covers the whole of it: the arrival, the check of the
    // data and the browser's decoding. When it runs out, the reading or the
    // check is ended (its worker with it) and the message says which of
    // them took too long.
    function showPairPicture(option, file) {
      if (loading) loading.stop();
      const controller = new AbortController();
      const load = { worker: null, arrived: false, timer: 0 };
      load.stop = () => {
        clearTimeout(load.timer);
        controller.abort();
        if (load.worker) load.worker.terminate();
      };
      loading = load;
      const current = () => loading === load;
      const finish = (effects) => {
        if (!current()) return;
        clearTimeout(load.timer);
        loading = null;
        run(effects);
      };
      load.timer = setTimeout(() => {
        if (!current()) return;
        load.stop();
        finish(core.pictureFailed(option, folder, load.arrived ? 'TookTooLong' : 'TimedOut', arrivalMs));
      }, arrivalMs);
      (async () => {
        let answer;
        try {
          answer = await fetchPicture(file, controller.signal);
        } catch (error) {
          // Aborted: the time ran out, or a later pair superseded it.
          return;
        }
        if (!current()) return;
        load.arrived = true;
        if (answer.reason) {
          finish(core.pictureFailed(option, folder, answer.reason, arrivalMs));
          return;
        }
        let effects = core.pictureArrived(option, folder, answer.bytes);
        if (effects.length === 0) {
          const verdict = await checkPictureData(answer.bytes, load);
          if (!current()) return;
          let reason = null;
          if (verdict === 'damaged') {
            reason = 'DataDamaged';
          } else if (!(await show(new Blob([answer.bytes], { type: 'image/jpeg' }), current))) {
            reason = 'NotDecoded';
          } else if (current()) {
            picture.alt = model.controls.find((c) => c.name === option).pictureName;
          }
          if (reason) effects = core.pictureFailed(option, folder, reason, arrivalMs);
        }
        finish(effects);
      })();
    }

    // The bytes of a picture asked of the server, or the reason it did not
    // come: { bytes } or { reason }. Rejects when `signal` aborts it.
    async function fetchPicture(file, signal) {
      let response;
      try {
        response = embedded ? embeddedFile(file) : await fetch(file, { cache: 'no-store', signal });
      } catch (error) {
        if (signal.aborted) throw error;
        if (await onlyRedirects(file, signal)) return { reason: 'RedirectLoop' };
        // Not reached: the last copy read, if one is kept (kept.js).
        const copy = await kept.copy(file);
        if (copy) return { bytes: copy };
        return { reason: navigator.onLine === false ? 'NoNetwork' : 'NotReached' };
      }
      if (response.status === 404 || response.status === 410) {
        kept.forget(file);
        return { reason: 'NotFound' };
      }
      if (response.status === 401 || response.status === 403) return { reason: 'NoPermission' };
      if (!response.ok) return { reason: 'Refused' };
      try {
        const bytes = await readAtMost(response, model.limits.pictureFileBytes);
        if (bytes !== null && !embedded) await kept.keep(file, bytes);
        return bytes === null ? { reason: 'TooLarge' } : { bytes };
      } catch (error) {
        if (signal.aborted) throw error;
        // The answer had begun: its body broke off, or did not decode (a
        // connection cut, a bad gzip encoding).
        return { reason: 'BrokeOff' };
      }
    }

    // Whether the server, which gave the fetch no answer it could follow,
    // answers with a redirect when asked again without following it: then
    // it was reached, and only ever sent the picture on (a redirect loop).
    async function onlyRedirects(file, signal) {
      try {
        const response = await fetch(file, { cache: 'no-store', signal, redirect: 'manual' });
        return response.type === 'opaqueredirect';
      } catch (error) {
        if (signal.aborted) throw error;
        return false;
      }
    }

    function checkPictureData(bytes, load) {
      return new Promise((resolve) => {
        let worker;
        try {
          checkScript ??= URL.createObjectURL(new Blob([`(${drivecalcJpegCheck})();`],
            { type: 'text/javascript' }));
          worker = new Worker(checkScript);
        } catch (error) {
          resolve('unknown');
          return;
        }
        load.worker = worker;
        const answer = (verdict) => {
          worker.terminate();
          resolve(verdict);
        };
        worker.onmessage = (event) => answer(event.data);
        worker.onerror = () => answer('unknown');
        worker.postMessage({
          bytes, pixels: model.limits.picturePixels, memoryBytes: model.limits.pictureCheckMemoryBytes,
        });
      });
    }

    // The bytes of a response, or null when there are more than `limit`
    // (the reading stops there, so a huge file is never held).
    async function readAtMost(response, limit) {
      const reader = response.body.getReader();
      const parts = [];
      let total = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        total += value.length;
        if (total > limit) {
          await reader.cancel();
          return null;
        }
        parts.push(value);
      }
      const bytes = new Uint8Array(total);
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      return bytes;
    }

    // Shows a picture in the box, unscaled, the box sized to it, unless it is
    // no longer `wanted()` once decoded; false when it does not decode, and
    // the picture shown stays.
    async function show(blob, wanted) {
      const url = URL.createObjectURL(blob);
      const probe = new Image();
      probe.src = url;
      try {
        await probe.decode();
      } catch (error) {
        URL.revokeObjectURL(url);
        return false;
      }
      if (!wanted()) {
        URL.revokeObjectURL(url);
        return true;
      }
      // From now on the box is the picture and its border; the stored
      // scheme's choice of resolutions goes with it. The picture is one
      // CSS pixel a pixel on every screen: without its own "1x", Chromium
      // keeps the density of the candidate it last chose (the scheme's 2x
      // drawing on a screen of ratio 2) and shows the picture at half size.
      picture.srcset = `${url} 1x`;
      picture.src = url;
      picture.style.width = '';
      picture.style.height = '';
      picture.classList.add('sized-by-picture');
      if (pictureUrl) URL.revokeObjectURL(pictureUrl);
      pictureUrl = url;
      return true;
    }

    return { show: showPairPicture, busy: () => loading !== null };
  }

  window.drivecalcPictures = { start };
})();
