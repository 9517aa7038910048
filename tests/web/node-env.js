// Loaded before a test program under node (emcc --pre-js): the program sees
// node's environment (the data folder and time zone tests/isolate.sh sets).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
