// The core set in WebKitGTK.
import { coreSet } from './core.mjs';
import { startWebKit } from './engines.mjs';

coreSet('WebKitGTK', startWebKit);
