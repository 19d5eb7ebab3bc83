/*
 * Creates the generator on first call, so static initialisers can use it.
 */
#include "quivera/field/random_source.h"

namespace quivera {

RandomSource& sharedRandomSource() {
    static RandomSource source;
    return source;
}

}  // namespace quivera
