-- A fleet's manager reads the errands its fleet delivers (its finances list them with their split), whatever
-- business ordered them; writing them stays with the business.
drop policy if exists venta_de_mi_flotilla on ventas;
create policy venta_de_mi_flotilla on ventas for select to authenticated
  using (id_flotilla is not null and id_flotilla = any ((select korvel_private.flotillas_administradas())::text[]));
