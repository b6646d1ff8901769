#pragma once
// The display's refresh rate as Windows reports its current mode; 0 when it does not say
// (the frame pacer then keeps 60 Hz).
int currentRefreshHz();
