// Preprocessor loop over a list of up to 256 entries (the __VA_OPT__ recursion idiom), shared by
// the field tables that generate classes from one list.
//
//   KAVRIK_PP_FOR_EACH(macro, context, a, b, c)  ->  macro(context, a) macro(context, b) macro(context, c)
//
// A loop cannot run inside another KAVRIK_PP_FOR_EACH expansion (the preprocessor paints the
// inner use blue); nest through a differently named macro if ever needed.
#pragma once

#define KAVRIK_PP_PARENS ()
#define KAVRIK_PP_EXPAND(...) \
  KAVRIK_PP_EXPAND3(KAVRIK_PP_EXPAND3(KAVRIK_PP_EXPAND3(KAVRIK_PP_EXPAND3(__VA_ARGS__))))
#define KAVRIK_PP_EXPAND3(...) \
  KAVRIK_PP_EXPAND2(KAVRIK_PP_EXPAND2(KAVRIK_PP_EXPAND2(KAVRIK_PP_EXPAND2(__VA_ARGS__))))
#define KAVRIK_PP_EXPAND2(...) \
  KAVRIK_PP_EXPAND1(KAVRIK_PP_EXPAND1(KAVRIK_PP_EXPAND1(KAVRIK_PP_EXPAND1(__VA_ARGS__))))
#define KAVRIK_PP_EXPAND1(...) __VA_ARGS__
#define KAVRIK_PP_FOR_EACH(macro, context, ...) \
  __VA_OPT__(KAVRIK_PP_EXPAND(KAVRIK_PP_FOR_EACH_STEP(macro, context, __VA_ARGS__)))
#define KAVRIK_PP_FOR_EACH_STEP(macro, context, first, ...) \
  macro(context, first) __VA_OPT__(KAVRIK_PP_FOR_EACH_AGAIN KAVRIK_PP_PARENS(macro, context, __VA_ARGS__))
#define KAVRIK_PP_FOR_EACH_AGAIN() KAVRIK_PP_FOR_EACH_STEP
#define KAVRIK_PP_UNPAREN(...) __VA_ARGS__
