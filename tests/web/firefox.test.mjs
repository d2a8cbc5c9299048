// The core set in Debian's Firefox ESR.
import { coreSet } from './core.mjs';
import { startFirefox } from './engines.mjs';

coreSet('Firefox ESR', startFirefox);
