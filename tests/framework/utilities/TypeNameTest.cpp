/*
 * Checks that TypeName and SimpleTypeName strip only the leading namespace:
 * outer::inner::Box<outer::inner::Plain> becomes Box<outer::inner::Plain>, its argument untouched,
 * and int stays int.
 */
#include "framework/utilities/TypeName.h"

#include <gtest/gtest.h>

namespace outer::inner {
struct Plain {};
template <class T>
struct Box {};
}  // namespace outer::inner

using namespace CorvellaGames::Kitsmith::Utilities;

TEST(TypeName, DropsTheNamespaceButKeepsTemplateArguments) {
  EXPECT_EQ(TypeName<outer::inner::Plain>(), "Plain");
  EXPECT_EQ(TypeName<outer::inner::Box<outer::inner::Plain>>(), "Box<outer::inner::Plain>");
  EXPECT_EQ(SimpleTypeName(typeid(outer::inner::Plain)), "Plain");
  EXPECT_EQ(TypeName<int>(), "int");
}
