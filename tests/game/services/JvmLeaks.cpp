// Linked into the plugin bridge's test, which starts a Java VM: a VM cannot be destroyed and made
// again in one process, so it lives to the end, and what the VM allocates for itself (its
// compilers, class data, method ids) is still held then. The leak checker passes over the VM's
// own libraries by name; nothing of ours is in them.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libjava.so\n";
}
