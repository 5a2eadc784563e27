#pragma once

// Keeping the heap on large pages.
//
// A big item master is a million small blocks spread over the heap. Every pass over its lines in
// an order other than the one they were read in (a master sorted by category, a registration that
// writes it back) touches a different small page for nearly every line, and the processor spends
// more time finding those pages than reading them. On large pages (2 MiB on x86-64) the same lines
// sit on a few dozen pages.
//
// KeepHeapOnLargePages() asks the kernel, on a thread of its own, to back the heap as it stands by
// large pages: nothing waits for it, and the lines stay where they are (the kernel copies the pages
// under them). Calls while a pass runs ask for one more pass after it. Where the system has no
// large pages, or keeps them off, nothing changes. Worth it for big data only: copying costs about
// as much as reading the pages once more.
void KeepHeapOnLargePages();

// What the last finished pass found, for tests and measurements.
struct LargePagesPass {
    int passes = 0;            // passes finished so far
    long long heapBytes = 0;   // the heap's size when it looked
    long long askedBytes = 0;  // what it asked to be put on large pages (whole large pages only)
    bool advised = false;      // the heap is marked for large pages
    bool collapsed = false;    // the kernel put the pages asked for on large pages at once
};

// Waits for the passes asked for so far, then tells what the last one found.
LargePagesPass WaitForLargePages();
