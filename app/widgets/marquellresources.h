#pragma once

// Registers the program's built-in pictures (":/question", the zone icons, ...). The resources live
// in a static library, so a program or test that shows them calls this once before using them.
void initMarquellResources();
