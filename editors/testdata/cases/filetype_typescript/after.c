import { Tree } from "./tree";

/**********************************************************
 * Purpose   : Builds the tree of the text.               *
 * Arguments : text  : the text to read                   *
 *             depth  : how deep the tree goes            *
 *                                                        *
 **********************************************************/
export function parse(text: string, depth?: number): Tree {
  return new Tree(text, depth ?? 0);
}
