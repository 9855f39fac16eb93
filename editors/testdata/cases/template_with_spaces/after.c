// ---- class Widget ----
class Widget {
};
