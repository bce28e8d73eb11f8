// Run before a wasm program under Node (tests, the driver): it sees the process's environment,
// as a native program does, and finds fonts through the machine's own fontconfig set-up, so
// that it draws text with the same fonts as the desktop build. (Plain old JavaScript: the
// build's optimiser reads no newer syntax.)
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var names = Object.keys(process.env);
  for (var i = 0; i < names.length; i++) ENV[names[i]] = process.env[names[i]];
  if (!ENV.FONTCONFIG_FILE) ENV.FONTCONFIG_FILE = '/etc/fonts/fonts.conf';
});
