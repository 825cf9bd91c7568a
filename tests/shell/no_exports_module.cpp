// Loads fine, but is not a plug-in: none of the names the shell looks up are here.
extern "C" __attribute__((visibility("default"))) int notAPlugin() {
    return 0;
}
