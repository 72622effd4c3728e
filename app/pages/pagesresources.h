#pragma once
// Pictures of the settings pages (":/fileOpen", ":/layout") live in this static library: its
// resources must be registered before first use. Safe to call any number of times.
void initMarquellPagesResources();
