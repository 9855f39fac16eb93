/* Declares the class Widget with an empty body, without members. */
class Widget {
};
