/* xdnd-drop: drops files onto an X window the way a file manager does, over XDND.
 *
 *   xdnd-drop [--name PREFIX | --window ID] [--wait SECONDS]
 *             [--wait-title TITLE [--peak-of PID]] [--timeout SECONDS] [PATH...]
 *
 * The paths (absolute Unix paths; one a line on standard input when none are given) go over as
 * text/uri-list. The target is the first viewable XdndAware window whose title starts with
 * PREFIX, or the window ID; the drop point is the middle of it. A target that is not there yet,
 * not mapped yet or not yet XdndAware is waited for, --wait seconds at most (30 unless told).
 *
 * With --wait-title it also times what the drop started: it watches, from before the drop, for a
 * window titled TITLE to be mapped and then unmapped or destroyed, and prints
 *   batch_s: T      seconds from XdndDrop (the button's release) until that window went away
 * and with --peak-of the peak working set of the Unix process PID (its VmHWM) when that window
 * showed and when it went away:
 *   peak_at_show_kib: N
 *   peak_at_end_kib: N
 * The target may fetch the data while the drag is still over it (Wine does, at XdndEnter);
 * that time is the drag's, printed on standard error.
 * The watch runs on X structure events of every new top-level window, so a window that lives
 * only a few milliseconds is still seen, and nothing is polled.
 * Exit code 0 when the drop was accepted and finished (and the window came and went).
 * Build: cc -O2 -o xdnd-drop xdnd-drop.c -lX11
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kOurVersion = 5, kMostTracked = 4096 };

static Display* display;
static Window root, source;
static Atom aAware, aEnter, aPosition, aStatus, aLeave, aDrop, aFinished, aSelection, aCopy,
    aUriList, aTargets, aNetName, aUtf8;
static char* uriList;
static size_t uriLength;

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void die(const char* what) {
  fprintf(stderr, "xdnd-drop: %s\n", what);
  exit(1);
}

/* A window's title as UTF-8 (_NET_WM_NAME, else WM_NAME); the caller frees it. */
static char* titleOf(Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* value = NULL;
  if (XGetWindowProperty(display, w, aNetName, 0, 4096, False, aUtf8, &type, &format, &count,
                         &after, &value) == Success &&
      value && type == aUtf8)
    return (char*)value;
  if (value) XFree(value);
  XTextProperty text;
  if (!XGetWMName(display, w, &text) || !text.value) return NULL;
  char** list = NULL;
  int n = 0;
  char* result = NULL;
  if (Xutf8TextPropertyToTextList(display, &text, &list, &n) >= Success && n > 0 && list)
    result = strdup(list[0]);
  else
    result = strdup((const char*)text.value);
  if (list) XFreeStringList(list);
  XFree(text.value);
  return result;
}

static int titleMatches(Window w, const char* wanted, int prefix) {
  char* title = titleOf(w);
  int match =
      title && (prefix ? strncmp(title, wanted, strlen(wanted)) == 0 : strcmp(title, wanted) == 0);
  free(title);
  return match;
}

static int isViewable(Window w) {
  XWindowAttributes a;
  return XGetWindowAttributes(display, w, &a) && a.map_state == IsViewable;
}

static int xdndVersionOf(Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* value = NULL;
  int version = -1;
  if (XGetWindowProperty(display, w, aAware, 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                         &value) == Success &&
      value && count == 1)
    version = (int)*(Atom*)value;
  if (value) XFree(value);
  return version;
}

static int takesDrops(Window w) { return xdndVersionOf(w) >= 3 && isViewable(w); }

static Window findTarget(Window w, const char* prefix) {
  if (takesDrops(w) && titleMatches(w, prefix, 1)) return w;
  Window parent, *children = NULL, found = None;
  unsigned int n = 0;
  if (!XQueryTree(display, w, &root, &parent, &children, &n)) return None;
  for (unsigned int i = 0; i < n && found == None; ++i) found = findTarget(children[i], prefix);
  if (children) XFree(children);
  return found;
}

/* file:// URIs, CR LF terminated, every byte outside the unreserved set percent-encoded. */
static void addUri(const char* path) {
  static const char keep[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/";
  const size_t room = uriLength + strlen(path) * 3 + 16;
  uriList = realloc(uriList, room);
  if (!uriList) die("out of memory");
  uriLength += (size_t)sprintf(uriList + uriLength, "file://");
  for (const unsigned char* p = (const unsigned char*)path; *p; ++p) {
    if (strchr(keep, *p))
      uriList[uriLength++] = (char)*p;
    else
      uriLength += (size_t)sprintf(uriList + uriLength, "%%%02X", *p);
  }
  uriList[uriLength++] = '\r';
  uriList[uriLength++] = '\n';
}

static void sendMessage(Window target, Atom type, long l1, long l2, long l3, long l4) {
  XEvent e;
  memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.display = display;
  e.xclient.window = target;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)source;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &e);
  XFlush(display);
}

/* The target asks for the dragged data: hand it the URI list (or the list of types). */
static void serveSelection(const XSelectionRequestEvent* r) {
  XEvent reply;
  memset(&reply, 0, sizeof reply);
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = display;
  reply.xselection.requestor = r->requestor;
  reply.xselection.selection = r->selection;
  reply.xselection.target = r->target;
  reply.xselection.time = r->time;
  const Atom property = r->property != None ? r->property : r->target;  // obsolete requestors
  reply.xselection.property = None;
  if (r->selection == aSelection && r->target == aUriList) {
    XChangeProperty(display, r->requestor, property, aUriList, 8, PropModeReplace,
                    (unsigned char*)uriList, (int)uriLength);
    reply.xselection.property = property;
  } else if (r->selection == aSelection && r->target == aTargets) {
    Atom types[2] = {aTargets, aUriList};
    XChangeProperty(display, r->requestor, property, XA_ATOM, 32, PropModeReplace,
                    (unsigned char*)types, 2);
    reply.xselection.property = property;
  }
  XSendEvent(display, r->requestor, False, NoEventMask, &reply);
  XFlush(display);
}

/* The window of --wait-title: new top-level windows are followed until one with the title
 * has been mapped; then its unmap or destruction ends the watch. */
static const char* waitTitle;
static Window tracked[kMostTracked];
static int trackedCount;
static Window watched = None;
static int watchedGone;
static const char* peakOf;  // the process whose peak working set is told
static long peakAtShow = -1;

/* VmHWM of the process, in KiB; -1 when it cannot be read. */
static long peakOfProcess(void) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%s/status", peakOf);
  FILE* status = fopen(path, "r");
  long kib = -1;
  if (!status) return -1;
  while (fgets(line, sizeof line, status))
    if (sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  fclose(status);
  return kib;
}

static void track(Window w) {
  if (trackedCount < kMostTracked) tracked[trackedCount++] = w;
  // New top-level windows show up as CreateNotify of the root.
  XSelectInput(display, w,
               StructureNotifyMask | PropertyChangeMask | (w == root ? SubstructureNotifyMask : 0));
}

static int isTracked(Window w) {
  for (int i = 0; i < trackedCount; ++i)
    if (tracked[i] == w) return 1;
  return 0;
}

static int isMapped(Window w) {
  XWindowAttributes a;
  return XGetWindowAttributes(display, w, &a) && a.map_state != IsUnmapped;
}

/* Mapped is enough: the frame of the window manager may not be mapped yet. */
static void checkWatched(Window w, int mapped) {
  if (watched != None || !(mapped || isMapped(w)) || !titleMatches(w, waitTitle, 0)) return;
  watched = w;
  if (peakOf) peakAtShow = peakOfProcess();
}

static void followTree(Window w) {
  track(w);
  checkWatched(w, 0);
  Window parent, *children = NULL;
  unsigned int n = 0;
  if (!XQueryTree(display, w, &root, &parent, &children, &n)) return;
  for (unsigned int i = 0; i < n; ++i) followTree(children[i]);
  if (children) XFree(children);
}

static void watchEvent(const XEvent* e) {
  if (!waitTitle) return;
  switch (e->type) {
    case CreateNotify:
      if (e->xcreatewindow.parent == root && !isTracked(e->xcreatewindow.window)) {
        track(e->xcreatewindow.window);
        checkWatched(e->xcreatewindow.window, 0);  // it may have been mapped before we listened
      }
      break;
    case MapNotify:
      if (isTracked(e->xmap.window)) checkWatched(e->xmap.window, 1);
      break;
    case PropertyNotify:
      if (isTracked(e->xproperty.window)) checkWatched(e->xproperty.window, 0);
      break;
    case UnmapNotify:
      if (e->xunmap.window == watched) watchedGone = 1;
      break;
    case DestroyNotify:
      if (e->xdestroywindow.window == watched) watchedGone = 1;
      break;
  }
}

static int ignoreErrors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;  // a window that vanished while we looked at it
  return 0;
}

/* Next event, or 0 when none came before the deadline. */
static int nextEvent(XEvent* e, double deadline) {
  while (!XPending(display)) {
    const double left = deadline - now();
    if (left <= 0) return 0;
    struct pollfd p = {ConnectionNumber(display), POLLIN, 0};
    if (poll(&p, 1, (int)(left * 1000) + 1) < 0 && errno != EINTR) die("poll failed");
  }
  XNextEvent(display, e);
  return 1;
}

int main(int argc, char** argv) {
  const char* prefix = "Vorlix";
  Window target = None;
  double timeout = 600, wait = 30;
  int i = 1;
  for (; i < argc; ++i) {
    if (!strcmp(argv[i], "--name") && i + 1 < argc)
      prefix = argv[++i];
    else if (!strcmp(argv[i], "--window") && i + 1 < argc)
      target = strtoul(argv[++i], NULL, 0);
    else if (!strcmp(argv[i], "--wait-title") && i + 1 < argc)
      waitTitle = argv[++i];
    else if (!strcmp(argv[i], "--peak-of") && i + 1 < argc)
      peakOf = argv[++i];
    else if (!strcmp(argv[i], "--timeout") && i + 1 < argc)
      timeout = atof(argv[++i]);
    else if (!strcmp(argv[i], "--wait") && i + 1 < argc)
      wait = atof(argv[++i]);
    else
      break;
  }
  if (i < argc) {
    for (; i < argc; ++i) addUri(argv[i]);
  } else {
    char* line = NULL;
    size_t size = 0;
    ssize_t got;
    while ((got = getline(&line, &size, stdin)) > 0) {
      while (got > 0 && (line[got - 1] == '\n' || line[got - 1] == '\r')) line[--got] = '\0';
      if (got > 0) addUri(line);
    }
    free(line);
  }
  if (!uriLength) die("no paths");

  display = XOpenDisplay(NULL);
  if (!display) die("cannot open the display");
  XSetErrorHandler(ignoreErrors);
  root = DefaultRootWindow(display);
  const long most = XExtendedMaxRequestSize(display) ? XExtendedMaxRequestSize(display)
                                                     : XMaxRequestSize(display);
  if ((long)uriLength > most * 4 - 64) die("path list too large for one property");
#define ATOM(name) XInternAtom(display, name, False)
  aAware = ATOM("XdndAware");
  aEnter = ATOM("XdndEnter");
  aPosition = ATOM("XdndPosition");
  aStatus = ATOM("XdndStatus");
  aLeave = ATOM("XdndLeave");
  aDrop = ATOM("XdndDrop");
  aFinished = ATOM("XdndFinished");
  aSelection = ATOM("XdndSelection");
  aCopy = ATOM("XdndActionCopy");
  aUriList = ATOM("text/uri-list");
  aTargets = ATOM("TARGETS");
  aNetName = ATOM("_NET_WM_NAME");
  aUtf8 = ATOM("UTF8_STRING");

  /* A program that has just started maps its window, and says it takes drops, a moment later. */
  const Window given = target;
  const double waitEnd = now() + wait;
  for (;;) {
    target = given != None ? (takesDrops(given) ? given : None) : findTarget(root, prefix);
    if (target != None) break;
    if (now() >= waitEnd)
      die(given != None ? "the window is not viewable and XdndAware"
                        : "no viewable XdndAware window with that title");
    usleep(20000);
  }
  const int theirs = xdndVersionOf(target);
  const int version = theirs < kOurVersion ? theirs : kOurVersion;

  source = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, aSelection, source, CurrentTime);
  if (XGetSelectionOwner(display, aSelection) != source) die("cannot own XdndSelection");
  if (waitTitle) followTree(root);

  int x = 0, y = 0;
  Window child;
  XWindowAttributes a;
  XGetWindowAttributes(display, target, &a);
  XTranslateCoordinates(display, target, root, a.width / 2, a.height / 2, &x, &y, &child);

  const double start = now();
  double dropAt = start;
  double deadline = start + 60;
  sendMessage(target, aEnter, (long)version << 24, (long)aUriList, None, None);
  sendMessage(target, aPosition, 0, ((long)x << 16) | (y & 0xFFFF), CurrentTime, (long)aCopy);

  enum { kPositioned, kDropped, kFinished } state = kPositioned;
  XEvent e;
  while (state != kFinished) {
    if (!nextEvent(&e, deadline)) die(state == kPositioned ? "no XdndStatus" : "no XdndFinished");
    if (e.type == SelectionRequest) {
      serveSelection(&e.xselectionrequest);
    } else if (e.type == ClientMessage && e.xclient.message_type == aStatus &&
               state == kPositioned) {
      if (!(e.xclient.data.l[1] & 1)) {
        sendMessage(target, aLeave, 0, 0, 0, 0);
        die("the target refused the drop");
      }
      dropAt = now();
      sendMessage(target, aDrop, 0, CurrentTime, 0, 0);
      state = kDropped;
    } else if (e.type == ClientMessage && e.xclient.message_type == aFinished) {
      if (version >= 5 && !(e.xclient.data.l[1] & 1)) die("the target did not take the data");
      state = kFinished;
    } else {
      watchEvent(&e);
    }
  }
  fprintf(stderr, "xdnd-drop: dropped on 0x%lx; drag %.3f s, drop to finish %.3f s\n",
          (unsigned long)target, dropAt - start, now() - dropAt);
  if (!waitTitle) return 0;

  deadline = dropAt + timeout;
  while (!watchedGone) {
    if (!nextEvent(&e, deadline)) die(watched ? "the window stayed" : "the window never showed");
    if (e.type == SelectionRequest)
      serveSelection(&e.xselectionrequest);
    else
      watchEvent(&e);
  }
  printf("batch_s: %.3f\n", now() - dropAt);
  if (peakOf) printf("peak_at_show_kib: %ld\npeak_at_end_kib: %ld\n", peakAtShow, peakOfProcess());
  return 0;
}
