// The effects of the model's handlers, applied in order: a message holds
// the rest back until it is closed, as the desktop's modal box does; a
// picture being read holds nothing back.
//
// page.js starts it once the window is built:
//   const pump = window.drivecalcEffects.start(apply)
// `apply(effect)` applies one effect and gives a promise the effects after it
// wait for (a message), or null. pump.run(effects) queues `effects` and
// applies all that nothing holds back; pump.whenDone(done) makes `done` run once,
// when every effect queued by then and after is applied (a later call takes
// its place); pump.idle() is true when none waits.
(function () {
  'use strict';

  function start(apply) {
    const pending = [];
    let waiting = false;
    let whenDone = null;  // what runs once the effects of an event are all applied
    function pump() {
      while (!waiting && pending.length > 0) {
        const wait = apply(pending.shift());
        if (wait) {
          waiting = true;
          wait.then(() => {
            waiting = false;
            pump();
          });
        }
      }
      if (!waiting && whenDone) {
        const then = whenDone;
        whenDone = null;
        then();
      }
    }
    function run(effects) {
      pending.push(...effects);
      pump();
    }

    return {
      run,
      whenDone(done) {
        whenDone = done;
      },
      idle: () => !waiting && pending.length === 0,
    };
  }

  window.drivecalcEffects = { start };
})();
