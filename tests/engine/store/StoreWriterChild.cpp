// Child process of the store's crash and two-process tests: writes numbered entries in a loop
// and prints each number on stdout once all of its writes have returned.
//   store_writer_child <file> <key prefix> <rounds, or -1 to run until killed>
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <file> <key prefix> <rounds|-1>\n", argv[0]);
        return 2;
    }
    try {
        auto store = engine::KeyValueStore::Open(argv[1]);
        const std::string prefix = argv[2];
        const long rounds = std::strtol(argv[3], nullptr, 10);
        for (long i = 0; rounds < 0 || i < rounds; ++i) {
            const std::string n = std::to_string(i);
            store->SetInt(prefix + "int." + n, static_cast<std::int32_t>(i));
            store->SetFloat(prefix + "float." + n, static_cast<float>(i) * 0.25f);
            store->SetString(prefix + "text." + n, storetest::ChildText(i));
            store->SetInt(prefix + "last", static_cast<std::int32_t>(i));
            store->SetInt("shared", static_cast<std::int32_t>(i));
            // Unbuffered, so a number on the pipe means its writes were acknowledged.
            const std::string line = n + "\n";
            if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 3;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "store_writer_child: %s\n", error.what());
        return 1;
    }
    return 0;
}
