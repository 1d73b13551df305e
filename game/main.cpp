#include "engine/core/Log.h"

int main() {
    engine::Log("fruit-derby");
    return 0;
}
