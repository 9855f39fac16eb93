/*
 * Exports parse, which builds a Tree, with depth 0 when omitted.
 */
import { Tree } from "./tree";

export function parse(text: string, depth?: number): Tree {
  return new Tree(text, depth ?? 0);
}
